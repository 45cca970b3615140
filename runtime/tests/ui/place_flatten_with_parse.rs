use argvane::Argvane;

#[derive(Argvane)]
struct Common {
    #[argvane(long)]
    debug: bool,
}

#[derive(Argvane)]
struct Opt {
    #[argvane(flatten, parse(from_str))]
    common: Common,
}

fn main() {}

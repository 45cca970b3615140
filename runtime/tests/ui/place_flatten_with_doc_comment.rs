use argvane::Argvane;

#[derive(Argvane)]
struct Common {
    #[argvane(long)]
    debug: bool,
}

#[derive(Argvane)]
struct Opt {
    /// Common options
    #[argvane(flatten)]
    common: Common,
}

fn main() {}

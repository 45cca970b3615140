use argvane::Argvane;

#[derive(Argvane)]
struct Opt {
    #[argvane(parse())]
    x: u32,
}

fn main() {}

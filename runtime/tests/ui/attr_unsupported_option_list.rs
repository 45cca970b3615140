use argvane::Argvane;

#[derive(Argvane)]
struct Opt {
    #[argvane(long("x"))]
    x: u32,
}

fn main() {}

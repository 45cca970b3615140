use argvane::Argvane;

#[derive(Argvane)]
struct Opt {
    #[argvane = "long"]
    x: u32,
}

fn main() {}

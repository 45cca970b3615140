use argvane::Argvane;

#[derive(Argvane)]
struct Opt {
    #[argvane]
    x: u32,
}

fn main() {}

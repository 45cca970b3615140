use argvane::Argvane;

#[derive(Argvane)]
#[argvane(flatten)]
struct Opt {
    x: u32,
}

fn main() {}

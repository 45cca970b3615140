use argvane::Argvane;

#[derive(Argvane)]
struct Opt {
    #[argvane(raw(default_value = "("))]
    x: u32,
}

fn main() {}

use argvane::Argvane;

#[derive(Argvane)]
struct Opt {
    #[argvane(raw(alias = "y", required))]
    x: u32,
}

fn main() {}

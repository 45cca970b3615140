use argvane::Argvane;

#[derive(Argvane)]
struct Opt {
    #[argvane(Long)]
    x: u32,
}

fn main() {}

use argvane::Argvane;

#[derive(Argvane)]
struct Opt {
    level: Option<Option<u8>>,
}

fn main() {}

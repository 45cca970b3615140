use argvane::Argvane;

#[derive(Argvane)]
struct Opt;

fn main() {}

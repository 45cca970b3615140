use argvane::Argvane;

#[derive(Argvane)]
struct Opt(u32);

fn main() {}

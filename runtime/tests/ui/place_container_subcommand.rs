use argvane::Argvane;

#[derive(Argvane)]
#[argvane(subcommand)]
struct Opt {
    x: u32,
}

fn main() {}

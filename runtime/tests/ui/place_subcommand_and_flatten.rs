use argvane::Argvane;

#[derive(Argvane)]
struct Opt {
    #[argvane(subcommand, flatten)]
    x: u32,
}

fn main() {}

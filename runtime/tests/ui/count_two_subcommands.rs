use argvane::Argvane;

#[derive(Argvane)]
enum Cmd {
    Run,
}

#[derive(Argvane)]
struct Opt {
    #[argvane(subcommand)]
    first: Cmd,
    #[argvane(subcommand)]
    second: Option<Cmd>,
}

fn main() {}

use argvane::Argvane;

#[derive(Argvane)]
enum Cmd {
    #[argvane(subcommand)]
    Run,
}

fn main() {}

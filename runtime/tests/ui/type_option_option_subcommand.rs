use argvane::Argvane;

#[derive(Argvane)]
enum Cmd {
    Run,
}

#[derive(Argvane)]
struct Opt {
    #[argvane(subcommand)]
    cmd: Option<Option<Cmd>>,
}

fn main() {}

use argvane::Argvane;

#[derive(Argvane)]
enum Cmd {
    Run,
}

#[derive(Argvane)]
struct Opt {
    #[argvane(subcommand, parse(from_str))]
    cmd: Cmd,
}

fn main() {}

use argvane::Argvane;

#[derive(Argvane)]
enum Cmd {
    Run,
}

#[derive(Argvane)]
struct Opt {
    #[argvane(subcommand, long)]
    cmd: Cmd,
}

fn main() {}

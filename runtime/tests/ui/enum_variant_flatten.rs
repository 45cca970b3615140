use argvane::Argvane;

#[derive(Argvane)]
enum Cmd {
    #[argvane(flatten)]
    Run,
}

fn main() {}

use argvane::Argvane;

#[derive(Argvane)]
enum Cmd {
    Run,
    Empty(),
}

fn main() {}

use argvane::Argvane;

#[derive(Argvane)]
enum Cmd {
    Run,
    Pair(u32, u32),
}

fn main() {}

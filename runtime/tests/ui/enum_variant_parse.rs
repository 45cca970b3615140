use argvane::Argvane;

#[derive(Argvane)]
enum Cmd {
    #[argvane(parse(from_str))]
    Run,
}

fn main() {}

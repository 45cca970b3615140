use argvane::Argvane;

#[derive(Argvane)]
struct Opt {
    #[argvane(long, required = true)]
    verbose: bool,
}

fn main() {}

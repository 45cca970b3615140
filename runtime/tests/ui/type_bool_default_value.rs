use argvane::Argvane;

#[derive(Argvane)]
struct Opt {
    #[argvane(long, default_value = "true")]
    verbose: bool,
}

fn main() {}

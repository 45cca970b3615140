use argvane::Argvane;

#[derive(Argvane)]
struct Opt {
    #[argvane(short = "v", parse(from_occurrences))]
    verbose: Vec<u8>,
}

fn main() {}

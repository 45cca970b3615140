use argvane::Argvane;

#[derive(Argvane)]
struct Opt {
    #[argvane(short = "v", parse(from_occurrences))]
    verbose: Option<u8>,
}

fn main() {}

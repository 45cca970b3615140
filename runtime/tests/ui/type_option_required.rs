use argvane::Argvane;

#[derive(Argvane)]
struct Opt {
    #[argvane(long, required = true)]
    port: Option<u16>,
}

fn main() {}

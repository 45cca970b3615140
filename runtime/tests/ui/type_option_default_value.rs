use argvane::Argvane;

#[derive(Argvane)]
struct Opt {
    #[argvane(long, default_value = "1")]
    port: Option<u16>,
}

fn main() {}

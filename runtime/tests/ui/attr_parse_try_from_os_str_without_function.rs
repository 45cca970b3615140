use argvane::Argvane;

#[derive(Argvane)]
struct Opt {
    #[argvane(parse(try_from_os_str))]
    x: std::path::PathBuf,
}

fn main() {}

use argvane::Argvane;

#[derive(Argvane)]
#[argvane(rename_all = "lowerCamelCase")]
struct Opt {
    x: u32,
}

fn main() {}

use argvane::Argvane;

#[derive(Argvane)]
union Opt {
    x: u32,
}

fn main() {}

// The field's type reaches the generated validator with its own span: the
// error that only the generated closure raises points at `[u8]` in the field.
use argvane::Argvane;

#[derive(Argvane)]
struct Opt {
    #[argvane(long)]
    name: [u8],
}

fn main() {}

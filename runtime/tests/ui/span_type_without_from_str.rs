// The compiler reports an unmet `FromStr` bound at the conversion call, which
// is the derive's own code, so the error points at the derive; the help names
// the user's type.
use argvane::Argvane;

struct Level;

#[derive(Argvane)]
struct Opt {
    #[argvane(long)]
    level: Level,
}

fn main() {}

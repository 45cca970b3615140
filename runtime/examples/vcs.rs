//! A small version-control tool's command line, built with
//! `#[derive(Argvane)]`: global flags and options, a counter, paths,
//! positional values, and nested subcommands.
//!
//!     cargo run -p argvane --example vcs -- -vv commit -m "Fix the parser" src/main.rs

use argvane::Argvane;
use std::path::PathBuf;

/// vcs: keep track of the changes to a tree of files
///
/// Every command works on the repository given by --repo, or on the one in
/// the current directory.
#[derive(Argvane, Debug)]
#[argvane(name = "vcs")]
struct Vcs {
    /// Print more about what happens (repeat for even more)
    #[argvane(short = "v", long = "verbose", parse(from_occurrences))]
    verbose: u8,
    /// The repository to work on
    #[argvane(short = "C", long = "repo", parse(from_os_str), default_value = ".")]
    repo: PathBuf,
    /// Never ask a question; take the default answer
    #[argvane(long)]
    batch: bool,
    #[argvane(subcommand)]
    command: Command,
}

#[derive(Argvane, Debug)]
#[argvane(rename_all = "kebab")]
enum Command {
    /// Add the contents of files to the next commit
    Add {
        /// Add files even when they are ignored
        #[argvane(short, long)]
        force: bool,
        /// The files to add
        #[argvane(parse(from_os_str))]
        paths: Vec<PathBuf>,
    },
    /// Record the added changes as a new commit
    Commit {
        /// The commit message; an editor opens when it is left out
        #[argvane(short, long)]
        message: Option<String>,
        /// Replace the last commit instead of adding a new one
        #[argvane(long)]
        amend: bool,
        /// Commit only these files
        #[argvane(parse(from_os_str))]
        paths: Vec<PathBuf>,
    },
    /// Show the commits of the current branch
    Log {
        /// Show at most this many commits
        #[argvane(short = "n", long = "max-count")]
        max_count: Option<usize>,
        /// One line per commit
        #[argvane(long)]
        oneline: bool,
    },
    /// Manage the remote repositories this one exchanges commits with
    Remote(Remote),
}

#[derive(Argvane, Debug)]
#[argvane(rename_all = "kebab")]
enum Remote {
    /// Add a remote repository
    Add {
        /// The name to refer to the remote by
        name: String,
        /// Where the remote repository lives
        url: String,
    },
    /// Remove a remote repository
    Remove {
        /// The name of the remote
        name: String,
    },
    /// List the remote repositories
    List,
}

fn main() {
    let vcs = Vcs::from_clap(&Vcs::clap().get_matches());
    println!("{:#?}", vcs);
}

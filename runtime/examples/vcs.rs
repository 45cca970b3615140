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
#[argvane(name = "vcs", author = "", author = "The vcs developers")]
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
    if vcs.verbose > 0 {
        println!("working in {}", vcs.repo.display());
    }
    let answer = if vcs.batch { " (batch mode)" } else { "" };
    match vcs.command {
        Command::Add { force, paths } => {
            let how = if force { "adding, ignored files included" } else { "adding" };
            println!("{} {} path(s){}", how, paths.len(), answer);
        }
        Command::Commit { message, amend, paths } => {
            let what = if amend { "amending the last commit" } else { "committing" };
            let message = message.unwrap_or_else(|| "<from the editor>".to_string());
            println!("{} with message {:?} ({} path(s)){}", what, message, paths.len(), answer);
        }
        Command::Log { max_count, oneline } => {
            let style = if oneline { "one line each" } else { "in full" };
            match max_count {
                Some(n) => println!("showing at most {} commit(s), {}", n, style),
                None => println!("showing every commit, {}", style),
            }
        }
        Command::Remote(Remote::Add { name, url }) => println!("adding remote {} at {}", name, url),
        Command::Remote(Remote::Remove { name }) => println!("removing remote {}", name),
        Command::Remote(Remote::List) => println!("listing the remotes"),
    }
}

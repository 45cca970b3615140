#!/usr/bin/env python3
"""Generator of the synthetic user crates of the compile-time benchmark.

One workload (N structs of F fields, one struct of B fields, an enum of V
variants under a top-level struct) is written out in several variants that
hold the same types:

  argvane      #[derive(Argvane)] with #[argvane(...)] items
  argh         the same fields derived with argh (#[derive(FromArgs)])
  walker       #[derive(Walk)] (bench/walker-derive): walks the tokens, emits nothing
  replay       #[derive(Replay)]: walks, then returns the written-out output as one string
  replay_tokens  #[derive(ReplayTokens)]: as replay, rebuilt token by token
  handwritten  no derive; the impls that argvane generates, written out
  clap         as handwritten, but against clap 2 alone (a local trait)
  nodrv        the argvane types without derives or helper attributes
  nodrv_argh   the argh types without derives or helper attributes

Every field has a doc comment; the shapes cycle through String with
`long = "..."`, bool with `short, long`, Option<String>, u32 with
`default_value`, Vec<String>, a positional String and bool with `long`.

Usage: gen.py --variant argvane --out DIR [--structs N --fields F --big B
       --enum-variants V --variant-fields K --app-name NAME --root PATH]
"""

import argparse
import os

SHORT_LETTERS = "abcdefgijklmnopqrstuvwxyz"  # no -h: clap's help

# shape -> (word, type)
SHAPES = [
    ("long_str", "label", "String"),
    ("short_bool", "switch", "bool"),
    ("opt_str", "output", "Option<String>"),
    ("default_u32", "count", "u32"),
    ("vec_str", "include", "Vec<String>"),
    ("pos_str", "input", "String"),
    ("long_bool", "dry_run", "bool"),
]


class Field:
    def __init__(self, name, shape, ty, docs, short=None):
        self.name = name
        self.shape = shape
        self.ty = ty
        self.docs = docs  # list of doc lines ("" is a blank line)
        self.short = short  # letter for short_bool

    @property
    def kebab(self):
        return self.name.replace("_", "-")


class Struct:
    def __init__(self, name, docs, fields, subcommand=None):
        self.name = name
        self.docs = docs
        self.fields = fields
        self.subcommand = subcommand  # (field name, enum name, docs) or None


class Variant:
    def __init__(self, name, docs, fields):
        self.name = name
        self.docs = docs
        self.fields = fields  # None: unit variant


class Workload:
    def __init__(self, structs, enum_name, enum_docs, variants):
        self.structs = structs
        self.enum_name = enum_name
        self.enum_docs = enum_docs
        self.variants = variants

    def field_count(self):
        n = sum(len(s.fields) + (1 if s.subcommand else 0) for s in self.structs)
        n += sum(len(v.fields) for v in self.variants if v.fields is not None)
        return n


def make_fields(count, tag):
    """`count` fields with the shapes in turn; shorts get distinct letters."""
    fields = []
    letters = iter(SHORT_LETTERS)
    for i in range(count):
        shape, word, ty = SHAPES[i % len(SHAPES)]
        short = None
        if shape == "short_bool":
            short = next(letters, None)
            if short is None:  # letters used up: plain long switch
                shape, word = "long_bool", "dry_run"
            else:
                word = short + "_switch"
        name = "%s_%d" % (word, i)
        if i % 4 == 0:
            docs = ["the %s %d of %s." % (word.replace("_", " "), i, tag), "",
                    "a longer text about the %s %d, which is shown by --help "
                    "and not by -h." % (word.replace("_", " "), i)]
        else:
            docs = ["the %s %d of %s." % (word.replace("_", " "), i, tag)]
        fields.append(Field(name, shape, ty, docs, short))
    return fields


def make_workload(structs, fields, big, enum_variants, variant_fields):
    items = []
    for k in range(structs):
        tag = "group %d" % k
        items.append(Struct("Group%d" % k, ["the options of %s." % tag],
                            make_fields(fields, tag)))
    if big > 0:
        items.append(Struct("Big", ["one struct with %d fields." % big],
                            make_fields(big, "the big struct")))
    variants = []
    if enum_variants > 0:
        for v in range(enum_variants):
            if v % 2 == 0:
                variants.append(Variant("Quit%d" % v, ["stop number %d." % v], None))
            else:
                variants.append(Variant("Run%d" % v, ["run number %d." % v],
                                        make_fields(variant_fields, "run %d" % v)))
        items.append(Struct("Cli", ["the top-level command line."],
                            make_fields(2, "the tool"),
                            ("cmd", "Cmd", ["the command to run."])))
    return Workload(items, "Cmd", ["the commands."], variants)


# ---------------------------------------------------------------- helpers

def rust_str(text):
    out = ['"']
    for ch in text:
        if ch == "\\":
            out.append("\\\\")
        elif ch == '"':
            out.append('\\"')
        elif ch == "\n":
            out.append("\\n")
        else:
            out.append(ch)
    out.append('"')
    return "".join(out)


def doc_lines(docs, indent):
    return "".join("%s///%s\n" % (indent, (" " + d) if d else "") for d in docs)


def doc_methods(docs, name):
    """The builder calls that argvane makes of a doc comment."""
    cleaned = [d.strip() or "\n\n" for d in docs]
    if not cleaned:
        return []
    merged = "\n".join(p.strip() for p in " ".join(cleaned).split("\n"))
    if len(cleaned) > 2 and cleaned[1] == "\n\n":
        return [("long_" + name, merged), (name, cleaned[0].strip().rstrip("."))]
    return [(name, merged)]


def field_attr_argvane(f):
    if f.shape == "long_str":
        return '#[argvane(long = %s)]' % rust_str(f.kebab)
    if f.shape == "short_bool":
        return "#[argvane(short, long)]"
    if f.shape in ("opt_str", "vec_str", "long_bool"):
        return "#[argvane(long)]"
    if f.shape == "default_u32":
        return '#[argvane(long, default_value = "3")]'
    return None  # positional


def field_attr_argh(f):
    if f.shape == "long_str":
        return '#[argh(option, long = %s)]' % rust_str(f.kebab)
    if f.shape == "short_bool":
        return "#[argh(switch, short = '%s')]" % f.short
    if f.shape in ("opt_str", "vec_str"):
        return "#[argh(option)]"
    if f.shape == "long_bool":
        return "#[argh(switch)]"
    if f.shape == "default_u32":
        return '#[argh(option, default = "3")]'
    return "#[argh(positional)]"


# ------------------------------------------------------------ type items

def emit_fields(out, fields, attr_of, indent, pub=True):
    for f in fields:
        out.append(doc_lines(f.docs, indent))
        attr = attr_of(f) if attr_of else None
        if attr:
            out.append("%s%s\n" % (indent, attr))
        out.append("%s%s%s: %s,\n" % (indent, "pub " if pub else "", f.name, f.ty))


def emit_struct(out, s, derive, attr_of, sub_attr):
    out.append(doc_lines(s.docs, ""))
    if derive:
        out.append("#[derive(%s)]\n" % derive)
    out.append("pub struct %s {\n" % s.name)
    emit_fields(out, s.fields, attr_of, "    ")
    if s.subcommand:
        fname, ename, docs = s.subcommand
        out.append(doc_lines(docs, "    "))
        if sub_attr:
            out.append("    %s\n" % sub_attr)
        out.append("    pub %s: %s,\n" % (fname, ename))
    out.append("}\n\n")


def emit_enum(out, w, derive, attr_of):
    if not w.variants:
        return
    out.append(doc_lines(w.enum_docs, ""))
    if derive:
        out.append("#[derive(%s)]\n" % derive)
    out.append("pub enum %s {\n" % w.enum_name)
    for v in w.variants:
        out.append(doc_lines(v.docs, "    "))
        if v.fields is None:
            out.append("    %s,\n" % v.name)
        else:
            out.append("    %s {\n" % v.name)
            emit_fields(out, v.fields, attr_of, "        ", pub=False)
            out.append("    },\n")
    out.append("}\n\n")


def emit_argh_enum(out, w, derive):
    """argh: the enum holds one struct per variant, each a subcommand."""
    if not w.variants:
        return
    out.append(doc_lines(w.enum_docs, ""))
    if derive:
        out.append("#[derive(FromArgs)]\n#[argh(subcommand)]\n")
    out.append("pub enum %s {\n" % w.enum_name)
    for v in w.variants:
        out.append("    %s(%sCmd),\n" % (v.name, v.name))
    out.append("}\n\n")
    for v in w.variants:
        out.append(doc_lines(v.docs, ""))
        if derive:
            out.append('#[derive(FromArgs)]\n#[argh(subcommand, name = %s)]\n'
                       % rust_str(v.name.lower()))
        out.append("pub struct %sCmd {\n" % v.name)
        emit_fields(out, v.fields or [], field_attr_argh if derive else None, "    ")
        out.append("}\n\n")


# ------------------------------------------------- the generated impls

class Rt:
    """Where the generated code reaches clap and the trait."""

    def __init__(self, clap, trait, utf8):
        self.clap = clap
        self.trait = trait
        self.utf8 = utf8  # the validator_os that refuses values not UTF-8


ARGVANE_RT = Rt("::argvane::clap", "::argvane::Argvane", "::argvane::__validate_utf8")
CLAP_RT = Rt("::clap", "crate::Argvane", "crate::__validate_utf8")


def methods_of_field(f):
    ms = doc_methods(f.docs, "help")
    if f.shape == "long_str":
        ms.append(("long", f.kebab))
    elif f.shape == "short_bool":
        ms += [("short", f.name), ("long", f.name)]
    elif f.shape in ("opt_str", "vec_str", "long_bool"):
        ms.append(("long", f.name))
    elif f.shape == "default_u32":
        ms += [("long", f.name), ("default_value", "3")]
    return ms


def render_methods(ms):
    return "".join(".%s(%s)" % (n, rust_str(a)) for n, a in ms)


def validator(rt, ty):
    return (".validator(|s| { ::std::str::FromStr::from_str(&s).map(|_: %s| ())"
            ".map_err(|e| (&e).to_string()) }).validator_os(%s)" % (ty, rt.utf8))


def arg_statement(rt, f, var):
    if f.ty == "bool":
        mod = ".takes_value(false).multiple(false)"
    elif f.ty == "Option<String>":
        mod = ".takes_value(true).multiple(false)" + validator(rt, "String")
    elif f.ty == "Vec<String>":
        mod = ".takes_value(true).multiple(true)" + validator(rt, "String")
    else:
        required = "false" if f.shape == "default_u32" else "true"
        mod = ".takes_value(true).multiple(false).required(%s)%s" % (
            required, validator(rt, f.ty))
    return "let %s = %s.arg(%s::Arg::with_name(%s)%s%s);" % (
        var, var, rt.clap, rust_str(f.name), mod, render_methods(methods_of_field(f)))


def initializer(f):
    n = rust_str(f.name)
    parse = "|s| ::std::str::FromStr::from_str(s).unwrap()"
    if f.ty == "bool":
        value = "matches.is_present(%s)" % n
    elif f.ty == "Option<String>":
        value = "matches.value_of(%s).map(%s)" % (n, parse)
    elif f.ty == "Vec<String>":
        value = ("matches.values_of(%s).map(|v| v.map(%s).collect())"
                 ".unwrap_or_else(Vec::new)" % (n, parse))
    else:
        value = "matches.value_of(%s).map(%s).unwrap()" % (n, parse)
    return "%s: %s" % (f.name, value)


def augmentation(rt, fields, var, subcommand=None):
    stmts = [arg_statement(rt, f, var) for f in fields]
    if subcommand:
        stmts.append("let %s = <%s>::augment_clap(%s);" % (var, subcommand, var))
        stmts.append("let %s = %s.setting(%s::AppSettings::SubcommandRequiredElseHelp);"
                     % (var, var, rt.clap))
    return "{ %s %s }" % (" ".join(stmts), var)


def constructor(fields, subcommand=None):
    inits = [initializer(f) for f in fields]
    if subcommand:
        fname, ename = subcommand
        inits.append("%s: <%s>::from_subcommand(matches.subcommand()).unwrap()"
                     % (fname, ename))
    return "{ %s }" % ", ".join(inits)


def container_methods(docs, version):
    ms = [("version", version)] if version else []
    return ms + doc_methods(docs, "about")


def emit_struct_impl(out, rt, s, app_name, version):
    app = "%s::App::new(%s)%s" % (rt.clap, rust_str(app_name),
                                  render_methods(container_methods(s.docs, version)))
    sub = (s.subcommand[1] if s.subcommand else None)
    sub_init = ((s.subcommand[0], s.subcommand[1]) if s.subcommand else None)
    out.append("#[allow(unused_variables)]\n")
    out.append("impl %s for %s {\n" % (rt.trait, s.name))
    out.append("    fn clap<'a, 'b>() -> %s::App<'a, 'b> { let app = %s; "
               "Self::augment_clap(app) }\n" % (rt.clap, app))
    out.append("    fn from_clap(matches: &%s::ArgMatches) -> Self { %s %s }\n"
               % (rt.clap, s.name, constructor(s.fields, sub_init)))
    out.append("}\n")
    out.append("#[allow(dead_code, unreachable_code)]\n#[doc(hidden)]\n")
    out.append("impl %s {\n" % s.name)
    out.append("    pub fn augment_clap<'a, 'b>(app: %s::App<'a, 'b>) -> %s::App<'a, 'b> "
               "{ %s }\n" % (rt.clap, rt.clap, augmentation(rt, s.fields, "app", sub)))
    out.append("    pub fn is_subcommand() -> bool { false }\n}\n\n")


def emit_enum_impl(out, rt, w, app_name, version):
    if not w.variants:
        return
    e = w.enum_name
    app = "%s::App::new(%s)%s.setting(%s::AppSettings::SubcommandRequiredElseHelp)" % (
        rt.clap, rust_str(app_name),
        render_methods(container_methods(w.enum_docs, version)), rt.clap)
    out.append("impl %s for %s {\n" % (rt.trait, e))
    out.append("    fn clap<'a, 'b>() -> %s::App<'a, 'b> { let app = %s; "
               "Self::augment_clap(app) }\n" % (rt.clap, app))
    out.append("    fn from_clap(matches: &%s::ArgMatches) -> Self { "
               "<%s>::from_subcommand(matches.subcommand()).unwrap() }\n" % (rt.clap, e))
    out.append("}\n")
    out.append("#[allow(unused_variables, dead_code, unreachable_code)]\n#[doc(hidden)]\n")
    out.append("impl %s {\n" % e)
    subs = []
    arms = []
    for v in w.variants:
        name = rust_str(v.name)
        block = ("subcommand" if v.fields is None
                 else augmentation(rt, v.fields, "subcommand"))
        subs.append(".subcommand({ let subcommand = %s::SubCommand::with_name(%s); "
                    "let subcommand = %s; subcommand%s })"
                    % (rt.clap, name, block,
                       render_methods(container_methods(v.docs, version))))
        ctor = "" if v.fields is None else " " + constructor(v.fields)
        arms.append("(%s, Some(matches)) => Some(%s::%s%s)," % (name, e, v.name, ctor))
    out.append("    pub fn augment_clap<'a, 'b>(app: %s::App<'a, 'b>) -> %s::App<'a, 'b> "
               "{ app %s }\n" % (rt.clap, rt.clap, " ".join(subs)))
    out.append("    pub fn from_subcommand<'a, 'b>(sub: (&'b str, Option<&'b %s::ArgMatches<'a>>))"
               " -> Option<Self> { match sub { %s _ => None } }\n" % (rt.clap, " ".join(arms)))
    out.append("    pub fn is_subcommand() -> bool { true }\n}\n\n")


# -------------------------------------------------------------- variants

FLOOR_DERIVES = {"walker": "Walk", "replay": "Replay", "replay_tokens": "ReplayTokens"}


def replay_records(w, app_name, version):
    """The written-out output of every derived item, for `Replay`."""
    records = []
    for s in w.structs:
        out = []
        emit_struct_impl(out, ARGVANE_RT, s, app_name, version)
        records.append("%s\x1f%s" % (s.name, "".join(out)))
    if w.variants:
        out = []
        emit_enum_impl(out, ARGVANE_RT, w, app_name, version)
        records.append("%s\x1f%s" % (w.enum_name, "".join(out)))
    return "\x1e".join(records)


def source(variant, w, app_name, version):
    out = ["//! Generated by bench/gen.py (variant %s): do not edit.\n" % variant,
           "#![allow(dead_code)]\n\n"]
    if variant == "argvane":
        out.append("use argvane::Argvane;\n\n")
        for s in w.structs:
            emit_struct(out, s, "Argvane", field_attr_argvane, "#[argvane(subcommand)]")
        emit_enum(out, w, "Argvane", field_attr_argvane)
    elif variant in FLOOR_DERIVES:
        derive = FLOOR_DERIVES[variant]
        out.append("use argvane_bench_walker::%s;\n\n" % derive)
        for s in w.structs:
            emit_struct(out, s, derive, field_attr_argvane, "#[argvane(subcommand)]")
        emit_enum(out, w, derive, field_attr_argvane)
    elif variant == "argh":
        out.append("use argh::FromArgs;\n\n")
        for s in w.structs:
            emit_struct(out, s, "FromArgs", field_attr_argh, "#[argh(subcommand)]")
        emit_argh_enum(out, w, True)
    elif variant == "nodrv_argh":
        for s in w.structs:
            emit_struct(out, s, None, None, None)
        emit_argh_enum(out, w, False)
    elif variant in ("nodrv", "handwritten", "clap"):
        rt = CLAP_RT if variant == "clap" else ARGVANE_RT
        if variant == "clap":
            out.append("pub trait Argvane {\n"
                       "    fn clap<'a, 'b>() -> ::clap::App<'a, 'b>;\n"
                       "    fn from_clap(matches: &::clap::ArgMatches) -> Self;\n}\n\n"
                       "pub fn __validate_utf8(value: &::std::ffi::OsStr)"
                       " -> Result<(), ::std::ffi::OsString> {\n"
                       "    match value.to_str() {\n"
                       "        Some(_) => Ok(()),\n"
                       "        None => Err(\"invalid UTF-8 was detected\".into()),\n"
                       "    }\n}\n\n")
        for s in w.structs:
            emit_struct(out, s, None, None, None)
            if variant != "nodrv":
                emit_struct_impl(out, rt, s, app_name, version)
        emit_enum(out, w, None, None)
        if variant != "nodrv":
            emit_enum_impl(out, rt, w, app_name, version)
    else:
        raise SystemExit("unknown variant " + variant)
    return "".join(out)


def dependencies(variant, root):
    runtime = os.path.join(root, "runtime")
    walker = os.path.join(root, "bench", "walker-derive")
    deps = {
        "argvane": ['clap = "2"', 'argvane = { path = "%s" }' % runtime],
        "handwritten": ['clap = "2"', 'argvane = { path = "%s" }' % runtime],
        "clap": ['clap = "2"'],
        "walker": ['argvane-bench-walker = { path = "%s" }' % walker],
        "replay": ['clap = "2"', 'argvane = { path = "%s" }' % runtime,
                   'argvane-bench-walker = { path = "%s" }' % walker],
        "replay_tokens": ['clap = "2"', 'argvane = { path = "%s" }' % runtime,
                          'argvane-bench-walker = { path = "%s" }' % walker],
        "argh": ['argh = "0.1"'],
        "nodrv": [],
        "nodrv_argh": [],
    }
    return deps[variant]


def write_crate(out_dir, package, variant, w, app_name, version, root, workspace=True):
    os.makedirs(os.path.join(out_dir, "src"), exist_ok=True)
    toml = ['[package]', 'name = "%s"' % package, 'version = "%s"' % version,
            'edition = "2021"', 'publish = false', '',
            '[lib]', 'path = "src/lib.rs"', '', '[dependencies]']
    toml += dependencies(variant, root)
    if workspace:
        toml += ['', '[workspace]']
    write_if_changed(os.path.join(out_dir, "Cargo.toml"), "\n".join(toml) + "\n")
    write_if_changed(os.path.join(out_dir, "src", "lib.rs"),
                     source(variant, w, app_name, version))
    if variant.startswith("replay"):
        write_if_changed(os.path.join(out_dir, "replay.txt"),
                         replay_records(w, app_name, version))


def write_if_changed(path, text):
    try:
        with open(path) as f:
            if f.read() == text:
                return
    except FileNotFoundError:
        pass
    with open(path, "w") as f:
        f.write(text)


def main():
    p = argparse.ArgumentParser(description=__doc__,
                                formatter_class=argparse.RawDescriptionHelpFormatter)
    p.add_argument("--variant", required=True)
    p.add_argument("--out", required=True)
    p.add_argument("--package", default=None)
    p.add_argument("--structs", type=int, default=200)
    p.add_argument("--fields", type=int, default=20)
    p.add_argument("--big", type=int, default=0)
    p.add_argument("--enum-variants", type=int, default=10)
    p.add_argument("--variant-fields", type=int, default=4)
    p.add_argument("--app-name", default="bench-argvane")
    p.add_argument("--version", default="0.1.0")
    p.add_argument("--root", default=os.path.dirname(os.path.dirname(os.path.abspath(__file__))))
    a = p.parse_args()
    w = make_workload(a.structs, a.fields, a.big, a.enum_variants, a.variant_fields)
    write_crate(a.out, a.package or "bench-" + a.variant.replace("_", "-"), a.variant, w,
                a.app_name, a.version, a.root)
    print("%s: %d fields" % (a.out, w.field_count()))


if __name__ == "__main__":
    main()

// ardentix_rc: compiles a resource script into a C++ source of resource data.
//
//   ardentix_rc [--cpp COMPILER] [-I DIR]... [--symbol NAME] [--bundle NAME] [--depfile FILE]
//               -o OUT.cpp SCRIPT.rc
//
// The script goes through the C preprocessor first, so #define, #include "resource.h" and #if
// work as usual, with RC_INVOKED defined. Headers included as <name> are the platform's Windows
// headers, which hold C declarations besides their constants: only their macros are taken
// (the line is replaced by -imacros of that header).
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>
#include <cstring>
#include <fstream>
#include <iostream>
#include <regex>

#include "rc.h"

extern char** environ;

namespace {

// Fields left empty have a meaning: without a depfile no dependency file is written, while an
// empty script or out is refused after parsing.
struct Args {
  std::string cpp = "c++";
  std::vector<std::string> include_dirs;
  std::string symbol = "ardentix_resources";
  std::string bundle;
  std::string depfile;
  std::string out;
  std::string script;
};

// Exits with 2, where a failed compilation returns 1. As it never returns, the lambda and the
// checks in parse_args need no path after it.
[[noreturn]] void usage(const std::string& why) {
  std::cerr << "ardentix_rc: " << why
            << "\nusage: ardentix_rc [--cpp COMPILER] [-I DIR]... [--symbol NAME] [--bundle NAME] "
               "[--depfile FILE] -o OUT.cpp SCRIPT.rc\n";
  std::exit(2);
}

Args parse_args(int argc, char** argv) {
  Args a;
  for (int i = 1; i < argc; ++i) {
    std::string arg = argv[i];
    // Takes the next argument and advances the loop's own index, so the value is not read again as
    // an option or script.
    auto value = [&]() -> std::string {
      if (i + 1 >= argc) usage("missing value for " + arg);
      return argv[++i];
    };
    if (arg == "--cpp")
      a.cpp = value();
    else if (arg == "-I")
      a.include_dirs.push_back(value());
    else if (arg.rfind("-I", 0) == 0)
      a.include_dirs.push_back(arg.substr(2));
    else if (arg == "--symbol")
      a.symbol = value();
    else if (arg == "--bundle")
      a.bundle = value();
    else if (arg == "--depfile")
      a.depfile = value();
    else if (arg == "-o")
      a.out = value();
    else if (!arg.empty() && arg[0] == '-')
      usage("unknown option " + arg);
    else if (a.script.empty())
      a.script = arg;
    else
      usage("more than one script");
  }
  if (a.script.empty() || a.out.empty()) usage("a script and -o are needed");
  // The symbol becomes an external name in the generated source, so it must be a plain C
  // identifier.
  if (!std::regex_match(a.symbol, std::regex("[A-Za-z_][A-Za-z0-9_]*"))) usage("bad --symbol");
  return a;
}

// "a/b.rc" gives "a", "b.rc" gives "." and "/b.rc" gives "/", so the result can always be used as
// a folder.
std::string dir_of(const std::string& path) {
  size_t slash = path.rfind('/');
  return slash == std::string::npos ? "." : slash == 0 ? "/" : path.substr(0, slash);
}

// Replaces each #include <header> line by an empty one (keeping line numbers) and returns the
// headers for -imacros.
std::vector<rc::Header> take_system_includes(std::string& text, const Args& a) {
  static const std::regex include(R"(^[ \t]*#[ \t]*include[ \t]*<([^>\n]+)>[^\n]*)");
  std::vector<rc::Header> headers;
  std::string out;
  size_t start = 0;
  int line = 1;
  // The bound includes text.size() so that a last line without a newline, or an empty text, still
  // gets its pass.
  while (start <= text.size()) {
    size_t end = text.find('\n', start);
    if (end == std::string::npos) end = text.size();
    std::string l = text.substr(start, end - start);
    std::smatch m;
    if (std::regex_match(l, m, include)) {
      // Kept with the header so that a later complaint about it can name this script line.
      rc::Location where{a.script, line};
      std::string found = rc::find_header(m[1].str(), a.include_dirs, where, "#include");
      if (found.empty()) throw rc::Error(where, "cannot find header <" + m[1].str() + ">");
      headers.push_back({found, where});
      l.clear();
    }
    out += l;
    // A newline is added only where the text had one, which keeps the line count unchanged.
    if (end < text.size()) out += '\n';
    start = end + 1;
    ++line;
  }
  text = out;
  return headers;
}

// Runs a program, found through PATH, and waits for it. Returns its exit code, or -1 when it could
// not be started or did not exit normally, for example when a signal ended it.
int run(const std::vector<std::string>& argv) {
  std::vector<char*> cargv;
  // The pointers refer to the strings in argv, which must stay unchanged until the spawn; the
  // array needs its closing null.
  for (const std::string& s : argv) cargv.push_back(const_cast<char*>(s.c_str()));
  cargv.push_back(nullptr);
  pid_t pid;
  // posix_spawnp returns an error number instead of setting errno, so anything but 0 is a failure.
  if (posix_spawnp(&pid, cargv[0], nullptr, nullptr, cargv.data(), environ) != 0) return -1;
  int status = 0;
  if (waitpid(pid, &status, 0) < 0) return -1;
  return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

// The dependencies the preprocessor found (headers), from its make-style file.
std::vector<std::string> read_deps(const std::string& path, const std::string& skip) {
  std::string text;
  std::vector<std::string> deps;
  // An unreadable file or one without a target gives an empty list, not an error.
  if (!rc::read_input(path, text).empty()) return deps;
  size_t colon = text.find(": ");
  if (colon == std::string::npos) return deps;
  std::string word;
  auto done = [&] {
    // skip is the temporary script, which is deleted after the run and must not become a
    // dependency.
    if (!word.empty() && word != skip) deps.push_back(word);
    word.clear();
  };
  for (size_t i = colon + 2; i < text.size(); ++i) {
    char c = text[i];
    if (c == '\\' && i + 1 < text.size() && (text[i + 1] == '\n' || text[i + 1] == '\r')) {
      // Ends the word at a continued line; the newline that follows then ends an empty word, which
      // is ignored.
      done();
    } else if (c == '\\' && i + 1 < text.size() && text[i + 1] == ' ') {
      word += ' ';
      ++i;
    } else if (c == ' ' || c == '\n' || c == '\t' || c == '\r') {
      done();
    } else {
      word += c;
    }
  }
  done();
  return deps;
}

std::string escape_dep(const std::string& s) {
  std::string out;
  for (char c : s) {
    if (c == ' ' || c == '#') out += '\\';
    if (c == '$') out += '$';
    out += c;
  }
  return out;
}

bool write_file(const std::string& path, const std::string& text) {
  std::ofstream f(path, std::ios::binary | std::ios::trunc);
  f << text;
  return static_cast<bool>(f);
}

}  // namespace

int main(int argc, char** argv) {
  Args a = parse_args(argc, argv);
  // The working files take their names from the output file, so runs with different outputs do not
  // share them.
  std::string pre = a.out + ".pre.rc", preprocessed = a.out + ".i", cppdeps = a.out + ".cpp.d";
  auto cleanup = [&] {
    std::remove(pre.c_str());
    std::remove(preprocessed.c_str());
    std::remove(cppdeps.c_str());
  };
  try {
    std::string text;
    std::string why = rc::read_input(a.script, text);
    if (!why.empty()) throw rc::Error({a.script, 0}, "cannot read the script: " + why);
    std::vector<rc::Header> headers = take_system_includes(text, a);
    rc::check_preprocessor_files(text, a.script, dir_of(pre), headers, {{dir_of(a.script)}, a.include_dirs});
    // The preprocessor is given the temporary copy; this line makes its markers name the script
    // instead. Quotes and backslashes are escaped here and unescaped again by the lexer.
    std::string line_marker = "#line 1 \"";
    for (char c : a.script) {
      if (c == '"' || c == '\\') line_marker += '\\';
      line_marker += c;
    }
    if (!write_file(pre, line_marker + "\"\n" + text)) {
      std::cerr << pre << ": cannot write\n";
      return 1;
    }
    // The language is given with -x because the .rc suffix does not tell it. The temporary copy
    // lies in the output's folder, so -iquote adds the script's own folder for quoted includes.
    std::vector<std::string> cmd = {a.cpp,        "-E",           "-x",      "c++",
                                    "-std=c++17", "-DRC_INVOKED", "-iquote", dir_of(a.script)};
    for (const std::string& dir : a.include_dirs) {
      cmd.push_back("-I");
      cmd.push_back(dir);
    }
    for (const rc::Header& h : headers) {
      cmd.push_back("-imacros");
      cmd.push_back(h.path);
    }
    for (const char* s : {"-MD", "-MF"}) cmd.push_back(s);
    cmd.insert(cmd.end(), {cppdeps, "-MT", a.out, "-o", preprocessed, pre});
    int status = run(cmd);
    if (status != 0) {
      if (status < 0) std::cerr << "ardentix_rc: cannot run the preprocessor '" << a.cpp << "'\n";
      cleanup();
      // Drops an output from an earlier run, so a failed build does not leave a stale file that
      // looks current.
      std::remove(a.out.c_str());
      return 1;
    }
    std::string out;
    // Headers are bounded one by one, so the output of many may be larger than one input.
    why = rc::read_input(preprocessed, out, 16 * rc::kMaxInputBytes);
    if (!why.empty()) throw rc::Error({a.script, 0}, "cannot read the preprocessor's output: " + why);
    std::vector<std::string> files;
    // compile adds the resource files it reads to files, which become dependencies below.
    std::vector<rc::Resource> resources = rc::compile(rc::tokenize(out, a.script), dir_of(a.script), files);
    if (!write_file(a.out, rc::emit_cpp(resources, a.script, a.symbol, a.bundle))) {
      std::cerr << a.out << ": cannot write\n";
      cleanup();
      return 1;
    }
    if (!a.depfile.empty()) {
      std::string deps = escape_dep(a.out) + ": " + escape_dep(a.script);
      // Must come before cleanup, which deletes the file that read_deps reads.
      for (const std::string& d : read_deps(cppdeps, pre)) deps += " \\\n  " + escape_dep(d);
      for (const std::string& f : files) deps += " \\\n  " + escape_dep(f);
      write_file(a.depfile, deps + "\n");
    }
    cleanup();
    return 0;
  } catch (const rc::Error& e) {
    std::cerr << e.where.file;
    if (e.where.line > 0) std::cerr << ":" << e.where.line;
    std::cerr << ": " << e.what() << "\n";
    cleanup();
    std::remove(a.out.c_str());
    return 1;
  }
}

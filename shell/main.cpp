// coffrely: the desktop window, local web mode, one call in-process, or the method list.
#include <CLI/CLI.hpp>

#include <cstdlib>
#include <iostream>
#include <iterator>
#include <optional>
#include <string>

#include "app/app.h"
#include "app/methods.h"
#include "base/file_path.h"
#ifdef _WIN32
#include <vector>

#include "console_windows.h"
#endif
#include "core_host.h"
#include "desktop.h"
#include "parts.h"
#include "serve.h"

namespace {

// Expects an app already started. The result goes to standard output and a failure's message to
// standard error with status 1, so a script can parse the output alone.
int runCall(coffrely::App& app, const std::string& method, std::string args) {
  // Reads to the end of input, keeping line breaks.
  if (args == "-") args.assign(std::istreambuf_iterator<char>(std::cin), std::istreambuf_iterator<char>());
  try {
    std::cout << coffrely::callMethod(app, method, args) << std::endl;
    return 0;
  } catch (const std::exception& e) {
    std::cerr << e.what() << std::endl;
    return 1;
  }
}

// Runs one of the parts loaded on demand through its entry point.
template <class Options>
int runPart(const char* file, const char* entry, const coffrely::shell::CoreHost& host, const Options& options) {
  std::string error;
  // The cast is unchecked: Options must be the type the named entry takes, ServeOptions for
  // coffrelyRunServer and DesktopOptions for coffrelyRunDesktop.
  auto* run = reinterpret_cast<int (*)(const coffrely::shell::CoreHost*, const Options*)>(
      coffrely::shell::loadPart(file, entry, error));
  if (!run) {
    std::cerr << "Error: " << error << std::endl;
    return 1;
  }
  return run(&host, &options);
}

}  // namespace

int main(int argc, char** argv) {
#ifdef _WIN32
  // Comes before parsing, so that help, errors and a "-" argument already use the changed streams.
  coffrely::shell::useBinaryStandardStreams();
  const std::vector<std::string> arguments = coffrely::shell::utf8Arguments();
  std::vector<char*> utf8Argv;
  // These pointers reach into the strings of arguments, which must stay unchanged while argv is in
  // use.
  for (const auto& argument : arguments) utf8Argv.push_back(const_cast<char*>(argument.c_str()));
  // Ends the array as argv[argc] must; argc is taken from arguments, so two arguments give argc 2
  // and three pointers.
  utf8Argv.push_back(nullptr);
  if (!arguments.empty()) {
    argc = static_cast<int>(arguments.size());
    argv = utf8Argv.data();
  }
#endif
  CLI::App cli{"Coffrely: a household's money records, kept on this machine."};
  // Lets the main options follow the subcommand too, as in "call NAME --data-dir DIR".
  cli.fallthrough();
  std::optional<std::string> dataDir;
  bool serve = false;
  bool listMethods = false;
  int port = 0;
  std::string token;
  std::optional<std::string> smokeScreenshot;
  cli.add_option("--data-dir", dataDir, "use DIR as the data folder")->type_name("DIR");
  cli.add_flag("--serve", serve, "local web mode: serve the page on 127.0.0.1 and print its address");
  cli.add_option("--port", port, "port for --serve (0 picks a free one)")->check(CLI::Range(0, 65535));
  cli.add_option("--token", token, "access token for --serve (default: $COFFRELY_TOKEN, else random)")
      ->envname("COFFRELY_TOKEN");
  cli.add_flag("--list-methods", listMethods, "print the bound methods, one a line with its argument count");
  cli.add_option("--smoke-screenshot", smokeScreenshot, "open the window, answer one call, save a PNG and quit")
      ->group("");

  auto* call = cli.add_subcommand("call", "run one bound method in-process and print its JSON result");
  std::string method;
  std::string args = "[]";
  call->add_option("method", method, "bound method name")->required();
  call->add_option("args", args, "JSON array of the arguments, or - to read it from standard input");

  // Returns from main on a parse error or after printing help, so nothing below runs then.
  CLI11_PARSE(cli, argc, argv);

  // A slip in the method table stops the program here, whatever it was asked to do.
  try {
    coffrely::boundMethods();
  } catch (const std::exception& e) {
    std::cerr << "Error: " << e.what() << std::endl;
    return 1;
  }

  if (listMethods) {
    for (const auto& m : coffrely::boundMethods()) std::cout << m.name << ' ' << m.argumentNames.size() << '\n';
    return 0;
  }

  coffrely::App app;
  // The host keeps core's address and core keeps app's, so all three must live until the chosen
  // mode returns.
  coffrely::shell::CoreBinding core{&app, std::nullopt};
  if (dataDir) core.dataDir = coffrely::pathFromUtf8(*dataDir);
  const coffrely::shell::CoreHost host = coffrely::shell::coreHost(core);

  // Tested before serve, so "--serve call NAME" makes the one call and starts no server.
  if (*call) {
    app.startup(nullptr, core.dataDir);
    // runCall turns a std::exception into a status, so shutdown still follows a failed call.
    int status = runCall(app, method, args);
    app.shutdown();
    return status;
  }

#ifdef _WIN32
  // Until a native window can be built here: local web mode in the browser's app window.
  if (!serve) {
    coffrely::shell::DesktopOptions options;
    return coffrely::shell::runDesktop(host, options);
  }
#endif
  // A smoke screenshot needs the window itself, so it does not fall back to serving.
  if (!serve && !smokeScreenshot && !coffrely::shell::hasDisplay()) {
    std::cerr << "No display found: starting local web mode instead of the window." << std::endl;
    serve = true;
  }
  if (serve) {
    // Started and shut down here because this path calls the server part directly; runDesktop runs
    // the same hooks through the host, so the window path must not repeat them.
    app.startup(nullptr, core.dataDir);
    const coffrely::shell::ServeOptions options{.port = port, .token = token};
    int status = runPart(coffrely::shell::kServePart, "coffrelyRunServer", host, options);
    app.shutdown();
    return status;
  }
#ifndef _WIN32
  coffrely::shell::DesktopOptions options;
  if (smokeScreenshot) options.smokeScreenshot = *smokeScreenshot;
  return runPart(coffrely::shell::kWindowPart, "coffrelyRunDesktop", host, options);
#endif
}

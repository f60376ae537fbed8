// grubnik-release: `keygen --secret-key FILE` makes a signing key and prints its public half for
// GRUBNIK_UPDATE_PUBLIC_KEY_HEX; `build --from DIR --secret-key FILE --out DIR [--db FILE]`
// writes the launcher's files for a release and publishes them into a grubnik-server database.
// Exit 0 on success, 2 with a message on stderr otherwise.
#include <CLI/CLI.hpp>

#include <iostream>
#include <string>

#include "tools/release/release.h"

namespace grubnik::tools {
namespace {

constexpr int ExitFailure = 2;

struct Options {
    std::string From, SecretKey, Out, Db;
};

int KeyGen(const Options& o) {
    std::string error;
    const auto publicKey = MakeKeyFile(o.SecretKey, error);
    if (!publicKey) {
        std::cerr << "grubnik-release: " << error << '\n';
        return ExitFailure;
    }
    std::cout << *publicKey << '\n';
    return 0;
}

int Build(const Options& o) {
    const auto key = LoadKeyFile(o.SecretKey);
    if (!key) {
        std::cerr << "grubnik-release: " << o.SecretKey << ": not a key file of keygen\n";
        return ExitFailure;
    }
    ReleaseResult result = BuildRelease(o.From, key->Secret, o.Out);
    if (result.Ok() && !o.Db.empty()) result = PublishRelease(result, o.Out, o.Db);
    if (!result.Ok()) {
        std::cerr << "grubnik-release: " << result.Error << '\n';
        return ExitFailure;
    }
    for (const std::string& name : result.Published) std::cout << name << '\n';
    return 0;
}

}  // namespace
}  // namespace grubnik::tools

int main(int argc, char** argv) {
    grubnik::tools::Options o;
    CLI::App app{"Builds, signs and publishes the launcher's update files"};
    app.require_subcommand(1);
    auto* keygen = app.add_subcommand("keygen", "make a new signing key");
    keygen->add_option("--secret-key", o.SecretKey, "where to write the key (never replaced)")
        ->required();
    auto* build = app.add_subcommand("build", "pack, sign and publish a release folder");
    build->add_option("--from", o.From, "the folder of release files")->required();
    build->add_option("--secret-key", o.SecretKey, "the signing key of keygen")->required();
    build->add_option("--out", o.Out, "where to write the server's files")->required();
    build->add_option("--db", o.Db, "a grubnik-server database to publish into");
    CLI11_PARSE(app, argc, argv);
    return keygen->parsed() ? grubnik::tools::KeyGen(o) : grubnik::tools::Build(o);
}

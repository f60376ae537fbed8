// "User.dat" and the account operations over the server requests.
#include "server/account.h"

#include <charconv>
#include <cstdlib>

#include "config/build_settings.h"
#include "data/container.h"
#include "data/data_key.h"
#include "data/name_compare.h"
#include "data/private_file.h"
#include "data/value_stream.h"

namespace grubnik::server {
namespace {

// Keeps the installation's account record in step with its container file and with the server.
// Load and Save go through the fields in the same order, so the two must change together. The
// server operations send a request through the caller's client and, once it succeeds, take what
// they need from the reply held by that same client and save the record. No other request may
// therefore go through the client before its reply has been read.
constexpr std::int32_t FormatVersion = 1;
// A file of this version or later was written by a newer game and is not read.
constexpr std::int32_t UnreadableVersion = 2;

// The account number of a reply; -1 when the text is not a decimal number.
std::int32_t ParseAccountNo(std::string_view text) {
    // The whole text must be the number: "12a" stops at the letter and gives -1, as do a leading
    // blank and a value too large for 32 bits.
    std::int32_t value = 0;
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    if (error != std::errc() || end != text.data() + text.size() || text.empty()) return -1;
    return value;
}

bool LocaleNamesGerman(const char* value) {
    // The tests stop at the first mismatch, so a one-letter value is not read past its terminator.
    // "de" and "de_AT.UTF-8" count as German, "den" does not.
    return value != nullptr && value[0] == 'd' && value[1] == 'e' &&
           (value[2] == '\0' || value[2] == '_' || value[2] == '.' || value[2] == '@');
}

}  // namespace

bool SystemLanguageIsGerman() {
    // The POSIX precedence of the locale variables for messages.
    for (const char* name : {"LC_ALL", "LC_MESSAGES", "LANG"}) {
        const char* value = std::getenv(name);
        // The first variable with a value decides alone: LC_ALL=C gives false even when LANG is
        // de_DE.
        if (value != nullptr && *value != '\0') return LocaleNamesGerman(value);
    }
    return false;
}

TKennung::TKennung(const data::Folders& folders) : fileName_(folders.UserFile()) {}

void TKennung::Create(bool germanSystem, THTTPClient* client) {
    std::error_code error;
    if (std::filesystem::exists(fileName_, error)) {
        static_cast<void>(Load());
        // Comes after Load because the request identifies itself with the user name and password
        // from the file.
        if (client != nullptr) RefreshEMailStatus(*client);
        return;
    }
    DataKey = data::GenerateDataKey();
    Language = germanSystem ? LanguageGerman : LanguageEnglish;
    InfoMails = true;
    Save();
}

void TKennung::Reset() {
    // A blank record has an empty path, so the file name is carried across the assignment; without
    // it the next Save would have no file to write to.
    std::filesystem::path file = std::move(fileName_);
    *this = TKennung();
    fileName_ = std::move(file);
}

bool TKennung::Load() {
    Reset();
    data::Bytes payload;
    if (!data::LoadContainer(fileName_, payload, config::AccountPassword)) return false;
    data::ValueReader in(payload);
    if (in.ReadString() != config::AccountMarker) return false;
    if (const std::int32_t version = in.ReadInt(); !in.Ok() || version >= UnreadableVersion) {
        return false;
    }
    // The fields go into a copy that already carries the file name. A payload that ends early is
    // dropped with the copy, and this record keeps the values Reset gave it.
    TKennung read = *this;
    read.AccountNo = in.ReadInt();
    for (std::string* text :
         {&read.UserName, &read.Password, &read.LastName, &read.FirstName, &read.Street,
          &read.Country, &read.PostCode, &read.City, &read.EMail, &read.DataKey}) {
        *text = in.ReadString();
    }
    read.Language = static_cast<std::uint8_t>(in.ReadInt());
    read.InfoMails = in.ReadBool();
    read.EMailConfirmed = in.ReadBool();
    if (!in.Ok()) return false;
    *this = std::move(read);
    return true;
}

bool TKennung::Save() const {
    data::Bytes payload;
    data::ValueWriter out(payload);
    out.WriteString(config::AccountMarker);
    out.WriteInt(FormatVersion);
    out.WriteInt(AccountNo);
    for (const std::string* text : {&UserName, &Password, &LastName, &FirstName, &Street, &Country,
                                    &PostCode, &City, &EMail, &DataKey}) {
        out.WriteString(*text);
    }
    out.WriteInt(Language);
    out.WriteBool(InfoMails);
    out.WriteBool(EMailConfirmed);
    return data::SavePrivateContainer(payload, fileName_, config::AccountPassword);
}

std::string TKennung::LanguageCode() const {
    return Language == LanguageEnglish ? "EN" : "DE";
}

void TKennung::SetEMail(std::string_view email) {
    // An address that differs only in case changes nothing: the stored spelling and its
    // confirmation both stay.
    if (std::is_eq(data::CompareNames(email, EMail))) return;
    EMail = email;
    EMailConfirmed = false;
}

AccountFields TKennung::Fields() const {
    return {LastName, FirstName,      Street,
            Country,  PostCode,       City,
            EMail,    LanguageCode(), InfoMails ? "T" : "F"};
}

bool TKennung::RefreshEMailStatus(THTTPClient& client) {
    // The result is the confirmation flag, not the success of the request; without an answer the
    // last known flag stands.
    if (!AccountStatus(client, Account())) return EMailConfirmed;
    const bool confirmed = client.Text(config::EMailConfirmedName) == "T";
    if (confirmed != EMailConfirmed) {
        EMailConfirmed = confirmed;
        Save();
    }
    return EMailConfirmed;
}

bool TKennung::CreateAccount(THTTPClient& client) {
    // The qualifier is needed because the member function of the same name hides the free one.
    if (!server::CreateAccount(client, Fields(), DataKey)) return false;
    // The server assigns the number, user name and password, so all three come from the reply and
    // are saved at once for later requests.
    AccountNo = ParseAccountNo(client.Text(config::param::AccountNo));
    UserName = client.Text(config::param::UserName);
    Password = client.Text(config::param::Password);
    Save();
    return true;
}

bool TKennung::UpdateAccount(THTTPClient& client) {
    if (!server::UpdateAccount(client, Fields(), AccountNo, Password)) return false;
    Save();
    return true;
}

bool TKennung::LogIn(THTTPClient& client, std::string_view userName, std::string_view password) {
    if (!FetchAccount(client, {std::string(userName), std::string(password)})) return false;
    // Reads the reply FetchAccount has just left in the client.
    TakeOverFetchedAccount(userName, password, client);
    return true;
}

void TKennung::TakeOverFetchedAccount(std::string_view userName, std::string_view password,
                                      const THTTPClient& reply) {
    AccountNo = ParseAccountNo(reply.Text(config::param::AccountNo));
    UserName = userName;
    Password = password;
    LastName = reply.Text(config::param::LastName);
    FirstName = reply.Text(config::param::FirstName);
    Street = reply.Text(config::param::Street);
    Country = reply.Text(config::param::Country);
    PostCode = reply.Text(config::param::PostCode);
    City = reply.Text(config::param::City);
    EMail = reply.Text(config::param::EMail);
    DataKey = reply.Text(config::param::DataKey);
    // Any reply other than "DE" selects English.
    Language = reply.Text(config::param::Language) == "DE" ? LanguageGerman : LanguageEnglish;
    InfoMails = reply.Text(config::param::InfoMails) == "T";
    // The flag belongs to the account taken over, not to the one this record held before.
    if (const std::string confirmed = reply.Text(config::EMailConfirmedName); !confirmed.empty()) {
        EMailConfirmed = confirmed == "T";
    }
    Save();
}

}  // namespace grubnik::server

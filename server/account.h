// The installation's server account ("User.dat"): besides the account itself it carries the
// language of every text and the data key of every data file, so it is created before anything
// else and passed by reference to what needs it. Server requests go through a THTTPClient the
// caller owns; the record saves itself after every change the server accepted.
#pragma once

#include <cstdint>
#include <filesystem>
#include <string>
#include <string_view>

#include "data/folders.h"
#include "server/http_client.h"
#include "server/requests.h"

namespace grubnik::server {

// Values of TKennung::Language.
inline constexpr std::uint8_t LanguageGerman = 0;
inline constexpr std::uint8_t LanguageEnglish = 1;

// German when the user's locale variables name German; the system's language on this platform.
[[nodiscard]] bool SystemLanguageIsGerman();

class TKennung {
public:
    explicit TKennung(const data::Folders& folders);

    // At program start, after DataDir exists: loads the file and asks the server whether the
    // e-mail was confirmed (when a client is given), or starts a new record with a fresh data
    // key and saves it.
    void Create(bool germanSystem, THTTPClient* client);
    // Reads the whole file or leaves the record with its initial values.
    [[nodiscard]] bool Load();
    // False when the file could not be written; the previous file then stays in place.
    bool Save() const;

    [[nodiscard]] std::string LanguageCode() const;
    [[nodiscard]] bool English() const { return Language == LanguageEnglish; }
    // A new address (ignoring case) needs a new confirmation.
    void SetEMail(std::string_view email);

    // Each returns success; on success the record is saved.
    bool RefreshEMailStatus(THTTPClient& client);
    [[nodiscard]] bool CreateAccount(THTTPClient& client);
    [[nodiscard]] bool UpdateAccount(THTTPClient& client);
    // Fetches the account of `userName` and takes it over, data key and language included.
    [[nodiscard]] bool LogIn(THTTPClient& client, std::string_view userName,
                             std::string_view password);
    // Takes over the account in the client's last reply (of a FetchAccount).
    void TakeOverFetchedAccount(std::string_view userName, std::string_view password,
                                const THTTPClient& reply);

    [[nodiscard]] Credentials Account() const { return {UserName, Password}; }
    [[nodiscard]] AccountFields Fields() const;
    [[nodiscard]] const std::filesystem::path& FileName() const { return fileName_; }

    // Texts are code page 1252, as the file holds them.
    std::int32_t AccountNo = 0;  // 0 = no account; -1 = the server's reply held no number
    std::string UserName;
    std::string Password;
    std::string LastName;
    std::string FirstName;
    std::string Street;
    std::string Country;
    std::string PostCode;
    std::string City;
    std::string EMail;
    std::string DataKey;
    std::uint8_t Language = LanguageGerman;
    bool InfoMails = false;
    bool EMailConfirmed = false;

private:
    std::filesystem::path fileName_;

    TKennung() = default;
    void Reset();
};

}  // namespace grubnik::server

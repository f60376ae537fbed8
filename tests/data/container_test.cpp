// The protected container: layering and key, round trips, and every way a file can be wrong,
// plus atomic writes that keep the old file when anything fails.
#include <fcntl.h>
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/file.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <unistd.h>
#include <zlib.h>

#include <algorithm>
#include <random>
#include <string>

#include "allocation_probe.h"
#include "config/build_settings.h"
#include "data/container.h"
#include "test_support.h"

namespace grubnik::data {
namespace {

using testing::AllocationProbe;
using testing::ReadFileBytes;
using testing::TempFolder;
using testing::WriteFileBytes;

// Packs payloads of mixed value types into containers, damages or replaces the bytes, and checks
// that unpacking returns either the exact payload or a failure. Packing compresses with zlib and
// then, given a password, encrypts the result with RC4; unpacking goes the other way, so the tests
// can check each layer separately with zlib or TCryptClass. The file tests add what the disk can
// do wrong, and the last group covers atomic writes by comparing the file's content and the
// folder's entries before and after. Allocation probes check that oversized input is refused
// without large blocks.
Bytes SamplePayload(int records) {
    Bytes payload;
    ValueWriter writer(payload);
    writer.WriteString("GRUBNIK-TEST");
    for (int i = 0; i < records; ++i) {
        writer.WriteInt(i * 37 - 5000);
        writer.WriteString("Spieler \xC4" + std::to_string(i));
        writer.WriteBool(i % 3 == 0);
        writer.WriteDate(45000.0 + i / 7.0);
    }
    return payload;
}

// A plain zlib stream of `size` zero bytes, made piece by piece so that the test itself does not
// hold the inflated size in memory.
Bytes ZlibOfZeros(std::size_t size) {
    z_stream zs{};
    EXPECT_EQ(deflateInit(&zs, 1), Z_OK);
    const Bytes zeros(1 << 16);
    Bytes out;
    Bytes buffer(1 << 16);
    std::size_t left = size;
    int status = Z_OK;
    while (status != Z_STREAM_END) {
        const std::size_t count = std::min(left, zeros.size());
        // The zlib field is not const in its plain form, but deflate only reads from it.
        zs.next_in = const_cast<Bytef*>(zeros.data());
        zs.avail_in = static_cast<uInt>(count);
        left -= count;
        // A completely filled buffer means deflate may hold more output, so it is called again
        // before new input is supplied.
        do {
            zs.next_out = buffer.data();
            zs.avail_out = static_cast<uInt>(buffer.size());
            // The piece that brings left to zero is already sent with Z_FINISH, which also works
            // when size is an exact multiple of the piece size.
            status = deflate(&zs, left == 0 ? Z_FINISH : Z_NO_FLUSH);
            out.insert(out.end(), buffer.begin(), buffer.end() - zs.avail_out);
        } while (zs.avail_out == 0);
    }
    deflateEnd(&zs);
    return out;
}

// The tests that loop over these cover a container without encryption, a very short password and
// the configured one.
const std::string_view Passwords[] = {"", "x", config::ContentPassword};

TEST(TCryptClass, IsRc4UnderTheMd5OfThePasswordBytes) {
    struct Case {
        std::string_view Password;
        Bytes KeyStream;  // RC4 output over zeros, from an independent implementation
    };
    const Case cases[] = {
        {"Grubnik", {0x7e, 0x58, 0x5c, 0xcc, 0xc7, 0x4c, 0x1f, 0x1a, 0x3d, 0x91, 0x94, 0xb2}},
        {"\xC4pfel", {0xf8, 0xf7, 0x0d, 0xdb, 0xf2, 0xc3, 0x25, 0x07, 0xd4, 0x9c, 0xdd, 0xa9}},
    };
    for (const Case& c : cases) {
        TCryptClass crypt(c.Password);
        // RC4 combines by XOR, so encrypting zeros yields the bare key stream.
        Bytes bytes(12, 0);
        // One key stream runs over the whole container, however it is handed over.
        crypt.Encrypt(std::span(bytes).first(5));
        // If the second call started the key stream afresh, bytes 5 to 11 would repeat the first
        // seven bytes.
        crypt.Encrypt(std::span(bytes).subspan(5));
        EXPECT_EQ(bytes, c.KeyStream) << c.Password;
    }
}

TEST(Container, EmptyPasswordGivesAPlainLevel9ZlibStream) {
    const Bytes payload = SamplePayload(50);
    const Bytes packed = PackContainer(payload, "");
    ASSERT_GE(packed.size(), 2u);
    EXPECT_EQ(packed[0], 0x78);
    // In a zlib header DA after 78 marks the strongest compression class.
    EXPECT_EQ(packed[1], 0xDA);
    Bytes plain(payload.size());
    uLongf plainSize = plain.size();
    // Unpacks with zlib itself, so that a mistake shared by PackContainer and UnpackContainer
    // cannot cancel itself out.
    ASSERT_EQ(uncompress(plain.data(), &plainSize, packed.data(), packed.size()), Z_OK);
    EXPECT_EQ(plain, payload);
}

TEST(Container, PasswordAddsRc4OverTheWholeZlibStream) {
    const Bytes payload = SamplePayload(50);
    Bytes packed = PackContainer(payload, "secret");
    TCryptClass("secret").Decrypt(packed);
    // Holds only while packing is deterministic and adds no header or random bytes around the
    // encrypted stream.
    EXPECT_EQ(packed, PackContainer(payload, ""));
}

TEST(Container, RoundTripsInMemoryAndThroughFiles) {
    TempFolder folder;
    const Bytes payloads[] = {{}, SamplePayload(1), SamplePayload(5000)};
    for (const auto password : Passwords) {
        for (const Bytes& payload : payloads) {
            // Starts with a stray byte, so an output left untouched cannot pass for the empty
            // payload.
            Bytes unpacked{0xEE};
            EXPECT_TRUE(UnpackContainer(PackContainer(payload, password), password, unpacked));
            EXPECT_EQ(unpacked, payload);

            const auto file = folder.Path() / "Groups.dat";
            ASSERT_TRUE(SaveContainer(payload, file, password));
            Bytes loaded{0xEE};
            EXPECT_TRUE(LoadContainer(file, loaded, password));
            EXPECT_EQ(loaded, payload);
        }
    }
}

TEST(Container, AcceptsAnyValidZlibStream) {
    const Bytes payload = SamplePayload(100);
    Bytes fast(compressBound(payload.size()));
    uLongf fastSize = fast.size();
    ASSERT_EQ(compress2(fast.data(), &fastSize, payload.data(), payload.size(), 1), Z_OK);
    // compress2 has set fastSize to the length really used. The unused tail must go, since
    // trailing bytes make a container invalid.
    fast.resize(fastSize);
    Bytes unpacked;
    EXPECT_TRUE(UnpackContainer(fast, "", unpacked));
    EXPECT_EQ(unpacked, payload);
}

TEST(Container, WrongPasswordFailsAndLeavesNoData) {
    const Bytes packed = PackContainer(SamplePayload(20), config::ContentPassword);
    // The configured password must differ from these three, or the test fails.
    for (const std::string_view wrong : {"", "x", "secret"}) {
        Bytes unpacked{1, 2, 3};
        EXPECT_FALSE(UnpackContainer(packed, wrong, unpacked)) << wrong;
        EXPECT_TRUE(unpacked.empty());
    }
}

TEST(Container, TruncatedOrExtendedContainersFail) {
    for (const auto password : Passwords) {
        const Bytes packed = PackContainer(SamplePayload(10), password);
        Bytes unpacked;
        // Starts at zero, so the empty container is covered as well.
        for (std::size_t length = 0; length < packed.size(); ++length) {
            EXPECT_FALSE(UnpackContainer(std::span(packed).first(length), password, unpacked))
                << "cut to " << length;
        }
        Bytes longer = packed;
        longer.push_back(0);
        EXPECT_FALSE(UnpackContainer(longer, password, unpacked)) << "trailing byte";
    }
}

TEST(Container, FlippedBitsNeverYieldADifferentPayload) {
    const Bytes payload = SamplePayload(10);
    for (const auto password : Passwords) {
        const Bytes packed = PackContainer(payload, password);
        int accepted = 0;
        for (std::size_t bit = 0; bit < packed.size() * 8; ++bit) {
            Bytes damaged = packed;
            // Bit 19, for example, is mask 08 in byte 2.
            damaged[bit / 8] ^= static_cast<std::uint8_t>(1u << (bit % 8));
            Bytes unpacked;
            if (UnpackContainer(damaged, password, unpacked)) {
                // Only the unused padding bits before the check value may go unnoticed.
                ++accepted;
                EXPECT_EQ(unpacked, payload) << "bit " << bit;
            }
        }
        // The deflate data may end at any bit and is padded to a full byte, which leaves at most
        // seven unused bits. RC4 does not change the bound, because a flipped encrypted bit flips
        // exactly the same bit after decryption.
        EXPECT_LE(accepted, 7);
    }
}

TEST(Container, RandomBytesFail) {
    std::mt19937 random(7);
    std::uniform_int_distribution<int> byte(0, 255);
    for (int round = 0; round < 300; ++round) {
        Bytes noise(static_cast<std::size_t>(round));
        for (auto& b : noise) b = static_cast<std::uint8_t>(byte(random));
        if (round % 2 == 0 && noise.size() >= 2) {
            // A believable header sends the noise on into the deflate decoder.
            noise[0] = 0x78;
            noise[1] = 0xDA;
        }
        Bytes unpacked;
        // The header set above survives only without a password, so it takes effect in rounds
        // divisible by 6; with "pw" decryption turns it into other bytes.
        EXPECT_FALSE(UnpackContainer(noise, round % 3 == 0 ? "" : "pw", unpacked)) << round;
    }
}

TEST(Container, InflatesUpToTheCapAndNoFurther) {
    Bytes unpacked;
    EXPECT_TRUE(UnpackContainer(ZlibOfZeros(MaxPayloadBytes), "", unpacked));
    EXPECT_EQ(unpacked.size(), MaxPayloadBytes);
    unpacked.clear();
    // clear alone keeps the capacity. Unpacking could then reuse that block, and the probe below
    // would see no allocation for it.
    unpacked.shrink_to_fit();

    const Bytes bomb = ZlibOfZeros(MaxPayloadBytes + 1);
    // Created after the bomb, because building that allocates too.
    AllocationProbe probe;
    EXPECT_FALSE(UnpackContainer(bomb, "", unpacked));
    // Leaves room for a copy of the compressed input and 1 MiB of working memory in a single
    // block.
    EXPECT_LT(probe.Largest(), bomb.size() + (1u << 20));
}

TEST(LoadContainer, UnreadableFilesFail) {
    TempFolder folder;
    const auto file = folder.Path() / "Users.dat";
    const Bytes packed = PackContainer(SamplePayload(30), "key");
    Bytes loaded;

    EXPECT_FALSE(LoadContainer(file, loaded, "key")) << "missing";
    WriteFileBytes(file, {});
    EXPECT_FALSE(LoadContainer(file, loaded, "key")) << "zero length";
    // The first two cuts fall within the zlib header, the last one removes only the final byte of
    // the check value.
    for (const std::size_t length :
         {std::size_t{1}, std::size_t{2}, packed.size() / 2, packed.size() - 1}) {
        WriteFileBytes(file, Bytes(packed.begin(), packed.begin() + static_cast<long>(length)));
        EXPECT_FALSE(LoadContainer(file, loaded, "key")) << "truncated to " << length;
    }
    WriteFileBytes(file, packed);
    EXPECT_FALSE(LoadContainer(file, loaded, "other")) << "wrong password";
    EXPECT_FALSE(LoadContainer(folder.Path(), loaded, "key")) << "a folder";
    EXPECT_TRUE(loaded.empty());
}

TEST(LoadContainer, NamedPipeFailsWithoutWaiting) {
    TempFolder folder;
    const auto pipe = folder.Path() / "Groups.dat";
    ASSERT_EQ(::mkfifo(pipe.c_str(), 0600), 0);
    Bytes loaded;
    // Opening a pipe for reading normally waits for a writer, and there is none here; a blocking
    // open would hang the test instead of failing it.
    EXPECT_FALSE(LoadContainer(pipe, loaded, ""));
}

TEST(LoadContainer, OversizedFileIsRefusedBeforeReading) {
    TempFolder folder;
    const auto file = folder.Path() / "Scores-0001-00001.dat";
    // A valid zlib header, so the first bytes alone give no reason to refuse the file.
    WriteFileBytes(file, {0x78, 0xDA});
    std::filesystem::resize_file(file, MaxContainerBytes + 1);  // sparse: costs no disk
    AllocationProbe probe;
    Bytes loaded;
    EXPECT_FALSE(LoadContainer(file, loaded, ""));
    EXPECT_LT(probe.Largest(), 1u << 20);
}

// Folder entries, so that a test can see that no temporary file was left behind.
std::vector<std::string> Entries(const std::filesystem::path& folder) {
    std::vector<std::string> names;
    for (const auto& entry : std::filesystem::directory_iterator(folder)) {
        names.push_back(entry.path().filename().string());
    }
    // Directory iteration has no fixed order, so the names are sorted to be comparable.
    std::sort(names.begin(), names.end());
    return names;
}

const Bytes OldContent = {'o', 'l', 'd'};
// Differs from the old content in length and in every byte, and is long enough to run into the
// 4096 byte limit set further down.
const Bytes NewContent(100000, 'n');

TEST(WriteFileAtomically, ReplacesTheFileWhole) {
    TempFolder folder;
    const auto file = folder.Path() / "Users.dat";
    WriteFileBytes(file, OldContent);
    ASSERT_TRUE(WriteFileAtomically(file, NewContent));
    EXPECT_EQ(ReadFileBytes(file), NewContent);
    EXPECT_EQ(Entries(folder.Path()), std::vector<std::string>{"Users.dat"});
}

TEST(WriteFileAtomically, FailedRenameKeepsTheOldAndRemovesTheTemporaryFile) {
    TempFolder folder;
    const auto target = folder.Path() / "Users.dat";  // a folder: nothing may be renamed onto it
    std::filesystem::create_directory(target);
    WriteFileBytes(target / "inside", OldContent);
    EXPECT_FALSE(WriteFileAtomically(target, NewContent));
    EXPECT_EQ(ReadFileBytes(target / "inside"), OldContent);
    EXPECT_EQ(Entries(folder.Path()), std::vector<std::string>{"Users.dat"});
}

TEST(WriteFileAtomically, ImpossibleTemporaryFileKeepsTheOld) {
    TempFolder folder;
    // The temporary name adds a dot, ".tmp" and eight digits: 250 + 13 = 263, over the usual limit
    // of 255, while the file's own name still fits.
    const std::string longName(250, 'L');  // the temporary name would exceed the name limit
    WriteFileBytes(folder.Path() / longName, OldContent);
    EXPECT_FALSE(WriteFileAtomically(folder.Path() / longName, NewContent));
    EXPECT_EQ(ReadFileBytes(folder.Path() / longName), OldContent);
    EXPECT_EQ(Entries(folder.Path()), std::vector<std::string>{longName});

    // A missing parent folder is not created on the way.
    EXPECT_FALSE(WriteFileAtomically(folder.Path() / "missing" / "Users.dat", NewContent));
}

TEST(WriteFileAtomically, KeepsThePermissionsOfTheReplacedFile) {
    TempFolder folder;
    const auto file = folder.Path() / "User.dat";
    WriteFileBytes(file, OldContent);
    // Mode 0444 works too, because renaming needs write permission on the folder and not on the
    // file being replaced.
    for (const auto mode : {0600, 0640, 0444}) {
        ASSERT_EQ(::chmod(file.c_str(), static_cast<mode_t>(mode)), 0);
        ASSERT_TRUE(WriteFileAtomically(file, NewContent));
        struct stat info {};
        ASSERT_EQ(::stat(file.c_str(), &info), 0);
        // The mask removes the file type bits that st_mode also carries.
        EXPECT_EQ(info.st_mode & 07777, static_cast<mode_t>(mode));
    }
}

TEST(WriteFileAtomically, WritesThroughASymbolicLinkToItsTarget) {
    TempFolder folder;
    std::filesystem::create_directory(folder.Path() / "real");
    const auto target = folder.Path() / "real" / "Users.dat";
    WriteFileBytes(target, OldContent);
    // A relative link through a second link, as a user might keep data files elsewhere.
    std::filesystem::create_symlink("real/Users.dat", folder.Path() / "first");
    std::filesystem::create_symlink("first", folder.Path() / "Users.dat");
    ASSERT_TRUE(WriteFileAtomically(folder.Path() / "Users.dat", NewContent));
    // Renaming onto the link's own path would have replaced the link with a regular file and left
    // the target old.
    EXPECT_TRUE(std::filesystem::is_symlink(folder.Path() / "Users.dat"));
    EXPECT_TRUE(std::filesystem::is_symlink(folder.Path() / "first"));
    EXPECT_EQ(ReadFileBytes(target), NewContent);
    EXPECT_EQ(Entries(folder.Path() / "real"), std::vector<std::string>{"Users.dat"});

    // A dangling link gets its target created; a loop of links is refused and left alone.
    std::filesystem::create_symlink("real/Groups.dat", folder.Path() / "Groups.dat");
    ASSERT_TRUE(WriteFileAtomically(folder.Path() / "Groups.dat", OldContent));
    EXPECT_EQ(ReadFileBytes(folder.Path() / "real" / "Groups.dat"), OldContent);
    std::filesystem::create_symlink("loop", folder.Path() / "loop");
    EXPECT_FALSE(WriteFileAtomically(folder.Path() / "loop", OldContent));
    EXPECT_TRUE(std::filesystem::is_symlink(folder.Path() / "loop"));
}

TEST(WriteFileAtomically, RemovesStaleTemporariesOfItsOwnNamingOnly) {
    TempFolder folder;
    const auto file = folder.Path() / "Users.dat";
    WriteFileBytes(file, OldContent);
    // Each name breaks one rule: too few digits, a character that is not hexadecimal, another
    // file's name, and no leading dot.
    const std::vector<std::string> kept = {".Users.dat.tmp1234", ".Users.dat.tmp0123456g",
                                           ".Groups.dat.tmp01234567", "Users.dat.tmp01234567"};
    for (const auto& name : kept) WriteFileBytes(folder.Path() / name, OldContent);
    WriteFileBytes(folder.Path() / ".Users.dat.tmp0badf00d", OldContent);
    // A temporary whose writer is still alive holds its lock and must survive.
    const auto live = folder.Path() / ".Users.dat.tmp00c0ffee";
    WriteFileBytes(live, OldContent);
    // flock belongs to the opened file, so it also conflicts with a second open in this same
    // process. The descriptor has to stay open until the write is done, since closing it releases
    // the lock.
    const int liveFd = ::open(live.c_str(), O_RDONLY);
    ASSERT_EQ(::flock(liveFd, LOCK_EX), 0);

    ASSERT_TRUE(WriteFileAtomically(file, NewContent));
    ::close(liveFd);
    // The list leaves out the 0badf00d file, the one stale temporary that the write has to remove.
    auto expected = kept;
    expected.push_back(".Users.dat.tmp00c0ffee");
    expected.push_back("Users.dat");
    std::sort(expected.begin(), expected.end());
    EXPECT_EQ(Entries(folder.Path()), expected);
}

// Lowers the file size limit so that writes fail as on a full disk, and restores it.
class FileSizeLimit {
public:
    explicit FileSizeLimit(rlim_t bytes) {
        ::getrlimit(RLIMIT_FSIZE, &old_);
        // Exceeding the limit raises SIGXFSZ, which ends the process by default. With the signal
        // ignored, the write call reports an error instead.
        previousHandler_ = ::signal(SIGXFSZ, SIG_IGN);
        rlimit lowered = old_;
        // Only the soft limit drops. The hard limit stays as it was, so the destructor can raise
        // the soft one again without special rights.
        lowered.rlim_cur = bytes;
        ::setrlimit(RLIMIT_FSIZE, &lowered);
    }
    // The limit goes back up before the handler is restored, so the default action is never active
    // while the limit is low.
    ~FileSizeLimit() {
        ::setrlimit(RLIMIT_FSIZE, &old_);
        ::signal(SIGXFSZ, previousHandler_);
    }
    // A copy would restore the limit and the handler a second time.
    FileSizeLimit(const FileSizeLimit&) = delete;
    FileSizeLimit& operator=(const FileSizeLimit&) = delete;

private:
    rlimit old_{};
    sighandler_t previousHandler_ = SIG_DFL;
};

TEST(WriteFileAtomically, FailedWriteKeepsTheOldAndRemovesTheTemporaryFile) {
    TempFolder folder;
    const auto file = folder.Path() / "Groups.dat";
    WriteFileBytes(file, OldContent);
    bool written = true;
    {
        // The limit applies to the whole process, so the block ends before the checks, whose own
        // output could go to a file. The new content has 100000 bytes and fails after 4096.
        FileSizeLimit limit(4096);
        written = WriteFileAtomically(file, NewContent);
    }
    EXPECT_FALSE(written);
    EXPECT_EQ(ReadFileBytes(file), OldContent);
    EXPECT_EQ(Entries(folder.Path()), std::vector<std::string>{"Groups.dat"});
    EXPECT_FALSE(SaveContainer(SamplePayload(1), folder.Path() / "no" / "Groups.dat", "pw"));
}

}  // namespace
}  // namespace grubnik::data

#include "frontend/tilereg-doll.h"

#include <algorithm>
#include <cctype>
#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include "config/files.h"
#include "config/init_file.h"
#include "config/options.h"
#include "foundation/message.h"
#include "foundation/string_utils.h"
#include "foundation/stuff.h"
#include "foundation/version.h"
#include "frontend/tiledoll-equip.h"
#include "frontend/tiledoll.h"
#include "player/player.h"

REVISION("$Rev: 10540 $");

namespace
{
// The parts a doll line stores, in the file's order; the second field is
// the gender, which picks the figure.
const int doll_line_parts[12] = {
    TILEP_PART_SHADOW,  TILEP_PART_SPECIES,   TILEP_PART_CAPE,       TILEP_PART_FOOTWEAR,
    TILEP_PART_LEGWEAR, TILEP_PART_TORSO,     TILEP_PART_HANDWEAR,   TILEP_PART_WEAPON,
    TILEP_PART_OFFHAND, TILEP_PART_HAIRSTYLE, TILEP_PART_FACIALHAIR, TILEP_PART_HEADGEAR,
};

// A file of ten dolls is well under a kilobyte; reading stops here, so no
// file, however long, keeps the reader busy.
const long DOLLS_FILE_MAX_BYTES = 64 * 1024;

// The file's bytes up to the bound, then EOF.
int bounded_getc(FILE* file, long& bytes_left)
{
    if (bytes_left <= 0)
        return EOF;
    --bytes_left;
    return fgetc(file);
}

// The next white-space separated token of the file, at most DOLL_TOKEN_MAX
// characters; longer tokens are skipped whole. False at the end of the file
// or of the byte budget.
bool next_token(FILE* file, std::string& token, long& bytes_left)
{
    for (;;)
    {
        int c = bounded_getc(file, bytes_left);
        while (c != EOF && isspace(static_cast<unsigned char>(c)))
            c = bounded_getc(file, bytes_left);
        if (c == EOF)
            return false;
        token.clear();
        bool too_long = false;
        while (c != EOF && !isspace(static_cast<unsigned char>(c)))
        {
            if (token.size() < static_cast<size_t>(DOLL_TOKEN_MAX))
                token += static_cast<char>(c);
            else
                too_long = true;
            c = bounded_getc(file, bytes_left);
        }
        // A token cut off by the bound is no token.
        if (c == EOF && bytes_left <= 0)
            return false;
        if (!too_long)
            return true;
    }
}

// The value of one field: DOLL_SHOW_EQUIPMENT for '*', else the decimal
// number at its start (0 without digits), bounded so that no overflow occurs.
int doll_field_value(const char* field)
{
    if (field[0] == '*')
        return DOLL_SHOW_EQUIPMENT;
    const long v = strtol(field, nullptr, 10);
    return static_cast<int>(std::max(-100000L, std::min(v, 100000L)));
}

const char* doll_mode_word(doll_mode mode)
{
    switch (mode)
    {
    case DOLL_MODE_EQUIP:
        return "EQUIP";
    case DOLL_MODE_LOADING:
        return "LOADING";
    default:
        return "DEFAULT";
    }
}
} // namespace

void parse_doll_line(const std::string& text, doll_record& doll)
{
    size_t pos = 0;
    for (const int part : doll_line_parts)
    {
        char field[5] = {};
        int n = 0;
        while (pos < static_cast<size_t>(DOLL_LINE_LENGTH + 1) && pos < text.size() && n < 4
               && text[pos] != ':' && text[pos] != '\n')
            field[n++] = text[pos++];
        ++pos; // the separator
        const int v = doll_field_value(field);

        if (part == TILEP_PART_SPECIES)
        {
            // Only 0 (female) or 1 (male) may be added to the figure, so no
            // field can pick a neighbouring species' figure.
            const int gender = ((v % 2) + 2) % 2;
            doll[part] = species_doll_base(you.species, you.experience_level) + gender;
            continue;
        }
        if (v == 0)
            doll[part] = 0;
        else if (v == DOLL_SHOW_EQUIPMENT)
            continue;
        else if (v < 0)
            // Below the part's first tile lie other parts' tiles: a negative
            // field must not dress the doll in them.
            doll[part] = DOLL_SHOW_EQUIPMENT;
        else if (v > tilep_part_count[part])
            doll[part] = tilep_part_first[part];
        else
        {
            const long t = static_cast<long>(tilep_part_first[part]) + v - 1;
            doll[part] = t >= TILE_MAIN_MAX && t < TILEP_PLAYER_MAX ? static_cast<int>(t)
                                                                    : DOLL_SHOW_EQUIPMENT;
        }
    }
}

void format_doll_line(char out[DOLL_LINE_LENGTH + 1], const doll_record& doll)
{
    char* p = out;
    for (size_t f = 0; f < sizeof(doll_line_parts) / sizeof(doll_line_parts[0]); ++f)
    {
        const int part = doll_line_parts[f];
        if (f > 0)
            *p++ = ':';
        int i;
        if (part == TILEP_PART_SPECIES)
            i = doll_gender(doll);
        else if (doll[part] == 0)
            i = 0;
        else if (doll[part] == DOLL_SHOW_EQUIPMENT)
        {
            memcpy(p, "***", 3);
            p += 3;
            continue;
        }
        else
        {
            i = doll[part] - tilep_part_first[part] + 1;
            if (i < 0 || i > tilep_part_count[part])
                i = 0;
        }
        *p++ = static_cast<char>('0' + i / 100 % 10);
        *p++ = static_cast<char>('0' + i / 10 % 10);
        *p++ = static_cast<char>('0' + i % 10);
    }
    *p = '\0';
}

std::string doll_file_write_path(const std::string& name)
{
    return join_path(options.save_dir.empty() ? "." : options.save_dir, name);
}

std::string doll_file_read_path(const std::string& name)
{
    const std::string own = doll_file_write_path(name);
    if (file_exists(own))
        return own;
    return find_data_file(name, false, false, DATA_DIRS_ONLY);
}

void read_dolls_stream(FILE* file, const std::string& path, doll_record dolls[], int count,
                       doll_mode& mode, int& number)
{
    std::string token;
    long bytes_left = DOLLS_FILE_MAX_BYTES;
    if (next_token(file, token, bytes_left))
    {
        if (token == "MODE=DEFAULT")
            mode = DOLL_MODE_DEFAULT;
        else if (token == "MODE=EQUIP")
            mode = DOLL_MODE_EQUIP;
    }
    if (next_token(file, token, bytes_left) && token.compare(0, 4, "NUM=") == 0)
    {
        const long n = strtol(token.c_str() + 4, nullptr, 10);
        number = n < 0 || n > 9 ? 0 : static_cast<int>(n);
    }

    if (count != 1)
    {
        int read = 0;
        while (read < count && next_token(file, token, bytes_left))
        {
            if (token[0] == '#')
                continue;
            parse_doll_line(token, dolls[read++]);
        }
        return;
    }

    if (mode == DOLL_MODE_LOADING)
    {
        int index = 0;
        while (next_token(file, token, bytes_left))
        {
            if (token[0] == '#')
                continue;
            if (index++ == number)
            {
                parse_doll_line(token, dolls[0]);
                player_doll_gender = doll_gender(dolls[0]);
                return;
            }
        }
        mprf_channel(MSGCH_WARN, "Doll %d could not be found in '%s'.", number, path.c_str());
        return;
    }

    if (player_doll_gender == -1)
        player_doll_gender = coinflip() ? TILEP_GENDER_MALE : TILEP_GENDER_FEMALE;
    if (mode == DOLL_MODE_DEFAULT)
        apply_job_doll_defaults(you.job, player_doll_gender, dolls[0]);
}

bool read_dolls_file(const char* name, doll_record dolls[], int count, doll_mode& mode, int& number)
{
    const std::string path = doll_file_read_path(name);
    // Regular files only, opened without blocking on a FIFO.
    FILE* file = path.empty() ? nullptr : open_option_file(path);
    if (!file)
    {
        mode = DOLL_MODE_EQUIP;
        return false;
    }
    read_dolls_stream(file, path, dolls, count, mode, number);
    fclose(file);
    return true;
}

std::string format_dolls_file(doll_mode mode, int number, const doll_record dolls[], int count)
{
    std::string text =
        make_stringf("MODE=%s\nNUM=%02d\n", doll_mode_word(mode), number < 0 ? 0 : number);
    text += "#Legend:\n"
            "#***:equipment/123:index/000:none\n"
            "#Shadow/Gender/Cloak/Boots/Legs/Body/Gloves/Weapon/Shield/Hair/Beard/Helmet\n"
            "#--:Sex:Clk:Bts:Leg:Bdy:Glv:Wpn:Shd:Hai:Brd:Hlm\n";
    for (int i = 0; i < count; ++i)
    {
        char line[DOLL_LINE_LENGTH + 1];
        format_doll_line(line, dolls[i]);
        text += line;
        text += '\n';
    }
    return text;
}

bool write_doll_file_safely(const std::string& path, const std::string& text)
{
    struct stat st;
    if (lstat(path.c_str(), &st) == 0 && !S_ISREG(st.st_mode))
        return false;

    // The temporary file is made fresh (never opened through a link), then
    // renamed over the file, so that a failed write leaves the old file.
    const std::string temp = path + ".tmp";
    unlink(temp.c_str());
    const int fd = open(temp.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW, 0644);
    if (fd < 0)
        return false;
    size_t done = 0;
    while (done < text.size())
    {
        const ssize_t n = write(fd, text.data() + done, text.size() - done);
        if (n < 0 && errno == EINTR)
            continue;
        if (n <= 0)
            break;
        done += static_cast<size_t>(n);
    }
    const bool written = done == text.size() && fsync(fd) == 0;
    if (close(fd) != 0 || !written || rename(temp.c_str(), path.c_str()) != 0)
    {
        unlink(temp.c_str());
        return false;
    }
    return true;
}

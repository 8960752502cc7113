/*
 * Makes and checks dBase fixtures with outside tools: a Python script creates and dumps tables,
 * and a Perl script walks indexes. Each tool runs through the shell with its error output joined
 * in, so a failure message carries what the tool printed. write_index builds an MDX skeleton byte
 * by byte, parses it back with MdxFile and lets TagKeys compute each tag's entries from the
 * table's records. The engine's rebuild then fills the trees. stated_order supplies the
 * hand-written collation the Perl walk checks character keys against.
 */
#include "support/dbase_fixture.h"

#include <sstream>
#include <stdexcept>

#include "export/mrp/dbase/byte_order.h"
#include "export/mrp/dbase/dbf_table.h"
#include "export/mrp/dbase/language_driver.h"
#include "export/mrp/dbase/mdx_file.h"
#include "export/mrp/dbase/tag_keys.h"
#include "support/files.h"
#include "support/run_program.h"

namespace tripdesk::dbase::testing {
namespace {

using tripdesk::testing::CommandRun;
using tripdesk::testing::read_file;
using tripdesk::testing::run_shell;
using tripdesk::testing::shell_quoted;
using tripdesk::testing::write_file;

// The macro is a string literal joined at compile time, so the tools are found in the source tree,
// not beside the test binary.
const std::string kTools = TRIPDESK_SOURCE_DIR "/tests/support/dbase/";

// Runs a command line with its error output joined to the standard output.
CommandRun run_command(const std::string& command) { return run_shell(command + " 2>&1"); }

}  // namespace

void create_table(const std::string& path, int ldid, const std::string& spec, const std::string& rows_json,
                  const std::string& encoding) {
    // Every argument is shell-quoted, so paths, specs and JSON with spaces or quotes each stay one
    // argument.
    const CommandRun r = run_command("/usr/bin/python3 " + shell_quoted(kTools + "dbf_tool.py") + " create " +
                                     shell_quoted(path) + " " + std::to_string(ldid) + " " + shell_quoted(spec) +
                                     " " + shell_quoted(rows_json) + " " + shell_quoted(encoding));
    if (r.status != 0) throw std::runtime_error("python3-dbf: " + r.out);
}

std::vector<std::string> read_table(const std::string& path, const std::string& encoding) {
    const CommandRun r = run_command("/usr/bin/python3 " + shell_quoted(kTools + "dbf_tool.py") + " dump " +
                                     shell_quoted(path) + " " + encoding);
    if (r.status != 0) throw std::runtime_error("dbfread: " + r.out);
    std::vector<std::string> lines;
    std::istringstream in(r.out);
    // One output line per live record.
    for (std::string line; std::getline(in, line);) lines.push_back(line);
    return lines;
}

std::string stated_order(int ldid) {
    switch (ldid) {
        // Czech: per letter lower case before upper case, each accented
        // letter after its base letter; digits after all letters, then
        // punctuation.
        case 0x1F:
            // The leading space makes a blank sort before every letter.
            return " aAáÁäÄbBcCčČdDďĎeEéÉěĚfFgGhHiIíÍjJkKlLĺĹľĽmMnNňŇoOóÓôÔpPqQrRŕŔřŘsSšŠtTťŤuUúÚůŮvVwWxXyYýÝ"
                   "zZžŽ0123456789.-";
        // Slovak: punctuation and digits before the letters as in ASCII. A
        // letter's lower-case forms (plain, then accented) come before its
        // upper-case forms (d ď D Ď); č, š and ž are letters of their own
        // after the base letter (c C č Č).
        case 0x87:
            return " -.0123456789aäáAÄÁbBcCčČdďDĎeéěEÉĚfFgGhHiíIÍjJkKlĺľLĹĽmMnňNŇoóôOÓÔpPqQrŕřRŔŘsSšŠtťTŤuúůUÚŮ"
                   "vVwWxXyýYÝzZžŽ";
        default: return {};
    }
}

CommandRun walk_index(const std::string& dbf_path, const std::string& mdx_path) {
    std::string command = "/usr/bin/perl " + shell_quoted(kTools + "walk_mdx.pl") + " " + shell_quoted(dbf_path) +
                          " " + shell_quoted(mdx_path);
    // Byte 29 of the table header holds the language driver. It is read unsigned, because 0x87 as
    // a signed char would be -121 and fall to the default case.
    const std::string order = stated_order(static_cast<unsigned char>(read_file(dbf_path).at(29)));
    if (!order.empty()) {
        const std::string order_path = mdx_path + ".order.txt";
        write_file(order_path, order);
        // The order file goes beside the index, and cp852 is passed with it so the walker can
        // decode keys in that code page.
        command += " " + shell_quoted(order_path) + " cp852";
    }
    return run_command(command);
}

std::string index_skeleton(const std::string& table_name, int ldid, const std::vector<TagSpec>& tags) {
    constexpr size_t kBlock = 1024;
    // Example: 3 tags give 4 + 6 + 2 = 12 pages of 512 bytes (6144 bytes). The tag headers take
    // pages 4, 6 and 8, and the shared leaf takes page 10.
    const size_t pages = 4 + tags.size() * 2 + 2;  // header, tag headers, one empty leaf for all
    std::string mdx(pages * 512, '\0');
    mdx[0] = 2;
    mdx[1] = char(125), mdx[2] = 1, mdx[3] = 2;
    std::copy(table_name.begin(), table_name.end(), mdx.begin() + 4);
    put_u16(mdx, 20, 2);
    put_u16(mdx, 22, kBlock);
    mdx[24] = 1;
    mdx[25] = 48;
    mdx[26] = 32;
    put_u16(mdx, 28, uint32_t(tags.size()));
    mdx[31] = char(ldid);
    // Total page count, matching the buffer length divided by 512.
    put_u32(mdx, 32, uint32_t(pages));
    mdx[529] = 1;
    const uint32_t leaf_page = uint32_t(4 + tags.size() * 2);
    for (size_t i = 0; i < tags.size(); ++i) {
        const TagSpec& t = tags[i];
        // Tag table entries are 32 bytes from offset 544. Each holds its header page at +0 and its
        // name at +4. The tree links are at +16 (left), +17 (right) and +18 (parent), stored
        // 1-based so that 0 means none.
        const size_t entry = 544 + 32 * i;
        const uint32_t header_page = uint32_t(4 + 2 * i);
        put_u32(mdx, entry, header_page);
        std::copy(t.name.begin(), t.name.end(), mdx.begin() + long(entry + 4));
        mdx[entry + 15] = 0x10;
        // Tag-name search tree in table order.
        if (i > 0) {
            // Inserts tag i into a binary tree rooted at tag 0, comparing names bytewise. For
            // example, with tags B, A, C, A becomes B's left child (B's +16 = 2, A's +18 = 1), and
            // C becomes B's right child (+17 = 3).
            size_t node = 0;
            for (;;) {
                const bool left = t.name < tags[node].name;
                const size_t at = 544 + 32 * node + (left ? 16 : 17);
                if (mdx[at] == 0) {
                    mdx[at] = char(i + 1);
                    mdx[entry + 18] = char(node + 1);
                    break;
                }
                node = size_t(static_cast<unsigned char>(mdx[at])) - 1;
            }
        }
        mdx[entry + 19] = 2;
        mdx[entry + 20] = t.key_type;
        // A zero length gives 12 for N and 8 for every other type.
        const size_t key_length = t.key_length ? t.key_length : t.key_type == 'N' ? 12 : 8;
        // Key plus 4 bytes, rounded up to a multiple of 4: 12 gives 16, 8 gives 12, 10 gives 16.
        const size_t group = (key_length + 4 + 3) / 4 * 4;
        const size_t h = header_page * 512;
        // Every tag's root points at the one shared empty leaf.
        put_u32(mdx, h, leaf_page);
        put_u32(mdx, h + 4, 2);
        // 0x10 is always set; 0x08 marks descending and 0x40 unique.
        mdx[h + 8] = char(0x10 | (t.descending ? 0x08 : 0) | (t.unique ? 0x40 : 0));
        mdx[h + 9] = t.key_type;
        put_u16(mdx, h + 12, uint32_t(key_length));
        // Keys per block after 12 bytes of block header: with a group of 16, 1012 / 16 = 63.
        put_u16(mdx, h + 14, uint32_t((kBlock - 12) / group));
        put_u16(mdx, h + 16, t.key_type == 'D' ? 1 : 0);
        put_u16(mdx, h + 18, uint32_t(group));
        // Expressions are stored in the table's code page.
        const LanguageDriver driver(static_cast<uint8_t>(ldid));
        const std::string expression = driver.encode(t.expression), for_expression = driver.encode(t.for_expression);
        std::copy(expression.begin(), expression.end(), mdx.begin() + long(h + 24));
        if (!for_expression.empty()) {
            // Flags that a FOR expression is stored, at offset 762 of the header.
            mdx[h + 245] = 1;
            std::copy(for_expression.begin(), for_expression.end(), mdx.begin() + long(h + 762));
        }
    }
    return mdx;
}

void write_index(const std::string& dbf_path, const std::string& mdx_path, const std::vector<TagSpec>& tags) {
    const DbfTable table("fixture", read_file(dbf_path));
    // The skeleton takes its driver from the table itself, so expressions are encoded in the
    // table's own code page.
    const MdxFile skeleton("fixture index", index_skeleton("FIXTURE", table.driver().id(), tags));
    std::vector<std::vector<MdxEntry>> entries;
    for (const MdxTag& tag : skeleton.tags()) {
        const TagKeys keys(tag, table, skeleton.name());
        entries.push_back(keys.expected(table));
    }
    // The rebuild gets a fixed date, so the same table and tags give the same index bytes on every
    // run.
    write_file(mdx_path, skeleton.rebuilt(entries, {2026, 12, 10}));
}

}  // namespace tripdesk::dbase::testing

/*
 * Reads a recovery journal back. nextRecord checks one framed record at a time. walk checks MAGIC
 * and the header, then gathers records into groups that each end at a State record. replayJournal
 * rebuilds the document and edit buffers by walking a second time and applying each group in
 * order, while scanJournal only summarises. A log that is cut or damaged stops at its last
 * complete group, and whatever follows is reported as an ignored tail.
 */
#include "document/journal/journal_reader.h"

#include <functional>
#include <vector>

#include "document/item_load_text.h"
#include "document/journal/journal_bytes.h"
#include "document/links/link_renumber_record.h"

namespace pleko::journal {

namespace {

struct Record {
    RecordType type;
    std::string_view payload;
};

// The next intact record at the reader's position; nullopt at the end or at damage (frame past the
// end, a payload too long, a wrong CRC, an unknown type).
std::optional<Record> nextRecord(ByteReader& in) {
    // Parsing works on a copy, so the caller's reader moves past a record only once the record
    // proves intact; at damage it stays at the record's start.
    ByteReader frame = in;
    const uint8_t type = frame.u8();
    const uint32_t length = frame.u32();
    // The length is checked before take(), so a damaged length above MAX_PAYLOAD, or one reaching
    // past the end, ends the walk here.
    if (!frame.ok() || length > MAX_PAYLOAD || length > frame.left()) return std::nullopt;
    std::string_view payload = frame.take(length);
    const uint32_t stored = frame.u32();
    if (!frame.ok()) return std::nullopt;
    if (type < static_cast<uint8_t>(RecordType::Header) || type > static_cast<uint8_t>(RecordType::State))
        return std::nullopt;
    // The CRC covers type, length and payload: the 5 framing bytes before the payload.
    std::string_view covered(payload.data() - 5, length + 5);
    if (crc32(covered) != stored) return std::nullopt;
    in = frame;
    return Record{static_cast<RecordType>(type), payload};
}

std::optional<Header> parseHeader(std::string_view payload, ReadStatus& status) {
    ByteReader in(payload);
    Header h;
    h.version = in.u32();
    // A newer version is refused before the rest is read, since its layout may differ; version 0
    // is refused below as unreadable, as are trailing bytes.
    if (in.ok() && h.version > FORMAT_VERSION) {
        status = ReadStatus::NewerFormat;
        return std::nullopt;
    }
    h.pathUtf8 = std::string(in.counted());
    h.fileSize = static_cast<int64_t>(in.u64());
    h.fileMtimeMs = static_cast<int64_t>(in.u64());
    h.fileInode = in.u64();
    h.baseSize = in.u64();
    h.baseHash = in.u64();
    if (!in.ok() || in.left() != 0 || h.version == 0) {
        status = ReadStatus::Unreadable;
        return std::nullopt;
    }
    return h;
}

std::optional<GroupState> parseState(std::string_view payload) {
    ByteReader in(payload);
    GroupState s;
    const uint8_t unsaved = in.u8();
    s.timeMs = static_cast<int64_t>(in.u64());
    // The title takes every remaining byte, so no trailing check applies here; only the flag byte
    // must be 0 or 1.
    s.title = std::string(in.rest());
    if (!in.ok() || unsaved > 1) return std::nullopt;
    s.unsaved = unsaved == 1;
    return s;
}

std::optional<LinePrimitive> parsePrimitive(std::string_view payload) {
    ByteReader in(payload);
    LinePrimitive p;
    const uint8_t kind = in.u8();
    p.line = in.i32();
    p.offset = in.i32();
    p.count = in.i32();
    const uint8_t flag = in.u8();
    p.bytes = std::string(in.rest());
    // kind must lie between the InsertBytes and Load enumerators, and flag must be 0 or 1.
    if (!in.ok() || kind < static_cast<uint8_t>(LinePrimitiveKind::InsertBytes) ||
        kind > static_cast<uint8_t>(LinePrimitiveKind::Load) || flag > 1)
        return std::nullopt;
    p.kind = static_cast<LinePrimitiveKind>(kind);
    p.flag = flag == 1;
    return p;
}

std::optional<EditLoad> parseEditLoad(std::string_view payload) {
    ByteReader in(payload);
    EditLoad e;
    e.first = in.i32();
    e.last = in.i32();
    e.headDepth = in.i32();
    e.tailDepth = in.i32();
    for (int& v : e.selection) v = in.i32();
    if (!in.ok() || in.left() != 0) return std::nullopt;
    return e;
}

// Walks the log: the header, then every complete group handed to onGroup (its records without the
// State, and the state). onGroup returns false to stop as unreadable.
using GroupHandler = std::function<bool(const std::vector<Record>&, const GroupState&)>;

Summary walk(std::string_view log, const GroupHandler& onGroup) {
    Summary s;
    // Without MAGIC, or without an intact header record first, the default Summary is returned and
    // no group is read.
    if (log.size() < MAGIC.size() || log.substr(0, MAGIC.size()) != MAGIC) return s;
    ByteReader in(log.substr(MAGIC.size()));
    std::optional<Record> first = nextRecord(in);
    if (!first || first->type != RecordType::Header) return s;
    ReadStatus headerStatus = ReadStatus::Ok;
    std::optional<Header> header = parseHeader(first->payload, headerStatus);
    if (!header) {
        s.status = headerStatus;
        return s;
    }
    s.header = *header;
    s.status = ReadStatus::Ok;
    // completeBytes marks the end of the header at first and then the end of each complete group.
    // A log holding only a header and one unfinished group therefore reports the header's end.
    s.completeBytes = MAGIC.size() + in.position();
    std::vector<Record> group;
    while (std::optional<Record> r = nextRecord(in)) {
        if (r->type == RecordType::Header) break;  // one header only: the rest is not this journal's
        if (r->type != RecordType::State) {
            group.push_back(*r);
            continue;
        }
        std::optional<GroupState> state = parseState(r->payload);
        // A State whose payload does not parse ends the walk the same way damage does, and the
        // groups before it are kept.
        if (!state) break;
        if (onGroup && !onGroup(group, *state)) {
            s.status = ReadStatus::Unreadable;
            return s;
        }
        group.clear();
        ++s.groups;
        s.state = std::move(state);
        s.completeBytes = MAGIC.size() + in.position();
    }
    // ignoredTail is true whenever bytes follow the last complete group: an unfinished group,
    // damage, or a second header.
    s.ignoredTail = s.completeBytes < log.size();
    return s;
}

// Applies one group's records; false when one is malformed or does not fit.
bool applyGroup(Replay& out, const std::vector<Record>& group) {
    for (const Record& r : group) {
        switch (r.type) {
        case RecordType::DocumentPrimitive:
        case RecordType::EditPrimitive: {
            std::optional<LinePrimitive> p = parsePrimitive(r.payload);
            const bool toEdit = r.type == RecordType::EditPrimitive;
            if (!p) return false;
            // A primitive that fails to parse, or that replayPrimitive rejects, fails the whole
            // group and so the whole replay.
            if (!replayPrimitive(toEdit ? *out.edit : *out.document, *p)) return false;
            break;
        }
        case RecordType::LinkRenumber: {
            // The packed rewrites are wrapped in an undo record of kind UNDO_LINK_RENUMBER,
            // because replayLinkRewrites reads them from one.
            UndoRecord record;
            record.kind = UNDO_LINK_RENUMBER;
            record.text = std::string(r.payload);
            if (!replayLinkRewrites(*out.document, record, false)) return false;
            break;
        }
        case RecordType::EditLoad: {
            std::optional<EditLoad> load = parseEditLoad(r.payload);
            if (!load) return false;
            // A load must name lines inside the document (first 2 and last 4 fit a 10-line
            // document) or be the pair (-1, -2), which fills the edit buffer with empty text.
            // Anything else fails the group.
            const bool inside = load->first >= 0 && load->last >= load->first && load->last < out.document->lineCount();
            const bool none = load->first == -1 && load->last == -2;
            if (!inside && !none) return false;
            fillWithLoadText(*out.edit,
                             inside ? itemLoadText(*out.document, load->first, load->last, load->headDepth, load->tailDepth)
                                    : std::string());
            out.editLoad = load;
            break;
        }
        default:
            return false;
        }
    }
    return true;
}

}  // namespace

Summary scanJournal(std::string_view log) { return walk(log, {}); }

Replay replayJournal(std::string_view log, std::string_view base) {
    Replay out;
    out.summary = scanJournal(log);
    if (out.summary.status != ReadStatus::Ok) return out;
    const Header& h = out.summary.header;
    // The groups apply only to the exact base the header describes, so a base of another size or
    // contentHash stops the replay before any buffer is made.
    if (h.baseSize != base.size() || h.baseHash != contentHash(base)) {
        out.summary.status = ReadStatus::BaseChanged;
        return out;
    }
    out.document = std::make_unique<LineBuffer>();
    out.edit = std::make_unique<LineBuffer>();
    if (!out.document->readBytes(base)) {
        out.summary.status = ReadStatus::Unreadable;
        return out;
    }
    out.edit->reset(false);
    // The second walk meets the same groups the scan counted and applies each in order;
    // out.summary keeps the scan's group count and state.
    Summary walked = walk(log, [&out](const std::vector<Record>& group, const GroupState&) { return applyGroup(out, group); });
    // If any group fails, both buffers and the edit load are dropped, so the caller never receives
    // a half-replayed document.
    if (walked.status != ReadStatus::Ok) {
        out.summary.status = walked.status;
        out.document.reset();
        out.edit.reset();
        out.editLoad.reset();
    }
    return out;
}

}  // namespace pleko::journal

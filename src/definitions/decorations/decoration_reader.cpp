#include "definitions/decorations/decoration_reader.h"

#include "definitions/common/numbered_blocks.h"
#include "definitions/decorations/decoration_handlers.h"
#include "definitions/records/entity_info.h"

namespace {

constexpr std::size_t kSpriteSlots = 4;

void StoreSnapMode(DecorationInfo& info, const FieldText& text)
{
    info.snapMode = static_cast<uint16_t>(text.Int() & 0xFFFF);  // the low 16 bits
}

// Lines 7 and 8 may be cut off by the end of the file; line 8's words after the first are
// optional.
constexpr BlockField<DecorationInfo> kDecorationFields[] = {
    {2, kWholeLine, StoreInt<&DecorationInfo::health>},
    {3, kWholeLine, StoreFlag<&DecorationInfo::shootable>},
    {4, kWholeLine, StoreFlag<&DecorationInfo::rayBlocking>},
    {5, kWholeLine, StoreFloat<&DecorationInfo::scale>},
    {6, kWholeLine, StoreInt<&DecorationInfo::dropType>},
    {7, kWholeLine, StoreInt<&DecorationInfo::dropIndex>},
    {8, 0, StoreIntAsFloat<&DecorationInfo::radius>},
    {8, 1, StoreFlag<&DecorationInfo::lit>},
    {8, 2, StoreSnapMode},
    {8, 3, StoreFlag<&DecorationInfo::alwaysDrawn>},
    {8, 4, StoreFlag<&DecorationInfo::removeAtDeath>},
    {8, 5, StoreInt<&DecorationInfo::collisionMode>},
};

void AddSpriteSlots(DecorationInfo& info)
{
    info.spriteTextures.resize(kSpriteSlots);
}

constexpr NumberedFile<DecorationInfo> kDecorations = {
    .fileName = "Decorations.dat",
    .title = "[Loading decorations]\n",
    .format = {.kind = "Decoration",
               .blockLines = 8,
               .lastRequiredLine = 6,
               .isHeader = IsNumberedHeader,
               .fields = kDecorationFields,
               .complete = AddSpriteSlots},
    // Gaps are filled silently; the loading line shows the name as the file wrote it.
    .headers = {.noun = "decoration",
                .nameEndCut = "\r\n",
                .logsGaps = false,
                .unnumberedTakesNextPosition = true,
                .announcesFirst = true},
    .bindHandlers = BindDecorationStateHandlers,
};

}  // namespace

void ReadDecorationInfos(DefinitionList<DecorationInfo>& decorations)
{
    ReadNumberedFile(kDecorations, decorations);
}

#pragma once

// What zentavo-line itself says (its usage and the errors of its edges), in
// English and in Simplified Chinese side by side. The words of findings in
// what is read live with the reader, in definitions/.
#include <vector>

#include "Wording.h"

namespace words {
extern const Wording Usage, NoKind, ModeTwice, TwoModes, NeedsValue, TakesNoValue, UnknownEncoding,
    UnknownInputEncoding, UnknownLineEnds, UnknownOption, UnknownKind, ClosestKinds, OptionAfterKind, TooManyValues,
    NotUtf8, NotCp936, NoFormInOutput, NoCp936Form, NotUtf16, AtArgument, AtRow, AtRowAndCell, AtColumn,
    StandardInput, StandardOutput, FileNamed, IsDirectory, DoesNotExist, CannotRead, CannotCreate, CannotWrite,
    CannotWriteFileKept, NoRows, NoRowsFileKept, CellHoldsComma, CellHoldsLineEnd, CellHoldsControl, RowInOtherEncoding,
    RowNeitherEncoding, DescribeHeading, ExplainLine, ExplainUnknownLine, ExplainField, ExplainExtraField,
    ExplainMissingField, FileSummary, CheckTotal, Lines1, LinesN, Files1, FilesN, Errors1, ErrorsN, Warnings1,
    WarningsN, NoFolderFiles;
// Every message, for the test that each has both texts.
const std::vector<const Wording*>& All();
}  // namespace words

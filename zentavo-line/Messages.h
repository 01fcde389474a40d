#pragma once

// Everything zentavo-line says, in English and in Simplified Chinese.
#include <functional>
#include <string>
#include <string_view>
#include <vector>

enum class Message {
    Usage,
    NoKind,
    OneThingAtATime,
    NeedsValue,
    UnknownEncoding,
    UnknownOption,
    UnknownKind,
    TooManyValues,
    NotUtf8,
    NotUtf8LooksLikeGbk,
    NotCp936,
    NoCp936Form,
    NotUtf16,
    NulByte,
    AtArgument,
    AtRow,
    AtRowAndCell,
    StandardInput,
    StandardOutput,
    FileNamed,
    IsDirectory,
    DoesNotExist,
    CannotRead,
    CannotCreate,
    CannotWrite,
    CannotWriteFileKept,
    NoRows,
    DescribeHeading,
    AtLine,
    ExplainLine,
    ExplainUnknownLine,
    ExplainField,
    ExplainExtraField,
    ExplainMissingField,
    FoundUnknownKeyword,
    FoundTooManyFields,
    FoundTooFewFields,
    FoundFullWidthComma,
    FoundLineEnd,
    FoundControlCharacter,
    FoundBadBytes,
    CheckSummary,
    CheckSummaryClean,
    EncodingUtf8,
    EncodingUtf16LE,
    EncodingUtf16BE,
    EncodingCp936,
    TableInGbk,
    Count  // not a message: the number of them
};

// The pattern of a message in code page 936 bytes: {1}, {2} ... stand for its arguments.
std::string_view MessagePattern(Message message, bool chinese);
// A pattern with its arguments put in. The pattern's own text goes through
// show (into the output's encoding); the arguments are in it already.
std::string FillPattern(std::string_view pattern, const std::vector<std::string>& arguments,
                        const std::function<std::string(std::string_view)>& show);

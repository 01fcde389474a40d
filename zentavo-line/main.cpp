// zentavo-line: the whole program runs in RunLineTool over the platform's edges.
#include "Platform.h"

int main(int argc, char** argv) {
    Platform platform(argc, argv);
    const LineToolResult result = RunLineTool(platform.Arguments(), platform.Edges());
    platform.Finish(result);
    return result.status;
}

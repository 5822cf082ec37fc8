/*
 * Runs a TraceWriter on a real engine and compares the file it leaves, byte for byte, so key order
 * and number format count too.
 */
#include <gtest/gtest.h>

#include <cstdio>
#include <fstream>
#include <sstream>

#include "app/headless/trace_writer.h"
#include "host/core/log.h"
#include "support/temp_folder.h"

namespace {

std::string readAll(const std::string& path) {
    std::ifstream in(path);
    std::stringstream s;
    // A file that is missing or empty gives an empty string, which then shows up as a mismatch in
    // the caller.
    s << in.rdbuf();
    return s.str();
}

TEST(TraceWriter, WritesEventsAndLogLinesWithFrameAndLevelTime) {
    testing_support::TempFolder folder("spook-trace");
    std::string path = (folder / "trace.jsonl").string();
    {
        host::log::Capture quiet;
        host::Engine engine;
        // The "run" line expects frame 0, so the writer must exist before the step. It is
        // destroyed at the end of the block, before the file is read back.
        app::TraceWriter writer(engine, path);
        engine.step(0.5f);
        engine.trace().emit("sound", {{"clip", "Scare"}});
        host::log::info("State changed to {}!", "Game");
        writer.summary({{"level", 2}});
    }
    EXPECT_EQ(readAll(path),
              "{\"frame\":0,\"t\":0.0,\"type\":\"run\",\"seed\":1,\"version\":1}\n"
              "{\"frame\":1,\"t\":0.5,\"type\":\"sound\",\"clip\":\"Scare\"}\n"
              "{\"frame\":1,\"t\":0.5,\"type\":\"log\",\"level\":\"info\",\"text\":\"State changed "
              "to Game!\"}\n"
              "{\"frame\":1,\"t\":0.5,\"type\":\"summary\",\"frames\":1,\"level\":2}\n");
}

TEST(TraceWriter, AnUnwritablePathIsAClearError) {
    host::Engine engine;
    EXPECT_THROW(app::TraceWriter(engine, "/nonexistent-dir/trace.jsonl"), std::runtime_error);
}

}  // namespace

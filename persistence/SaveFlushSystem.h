#pragma once
#include "persistence/SaveCoalescer.h"
#include "platform/Engine.h"

// Holds SaveCoalescer on for the life of an engine and writes what a frame saved at its end.
class SaveFlushSystem : public Platform::EngineSystem {
public:
    SaveFlushSystem() { SaveCoalescer::Install(); }
    ~SaveFlushSystem() override { SaveCoalescer::Uninstall(); }
    SaveFlushSystem(const SaveFlushSystem&) = delete;
    SaveFlushSystem& operator=(const SaveFlushSystem&) = delete;

    void EndOfFrame() override { SaveCoalescer::Flush(); }
};

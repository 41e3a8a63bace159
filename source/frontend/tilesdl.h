// The front end's framework: the window, the regions and the key loop.
#pragma once

// Interim: the window is not opened yet; shutdown has nothing to release.
class VezazFramework
{
public:
    void shutdown();
};

extern VezazFramework vezaz_framework;

// Interim: there are no screen regions to lay out yet.
void vezaz_layout();

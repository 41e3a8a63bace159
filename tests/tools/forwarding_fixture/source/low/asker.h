// What the low layer asks of the high one, and its wrappers.
#pragma once

#include "low/installed_interface.h"

class asker_interface
{
public:
    virtual void lonely(int x) = 0;
    virtual int shared() = 0;
    virtual int tested() = 0;
    virtual void pointed() = 0;
    virtual void busy() = 0;
    virtual void member() = 0;
    virtual void shown_message() = 0;
    virtual int inline_lonely() = 0;
    // base_answers leaves this one pure and so stays abstract; derived_answers overrides it and
    // can be instantiated.
    virtual void derived_lonely() = 0;
    virtual void kept_lonely() = 0;
    virtual int maker() = 0;
    virtual int paren_lonely() = 0;
    virtual void template_lonely() = 0;
    virtual int macro_shared() = 0;

protected:
    // Protected and not virtual: outside code cannot delete an implementation through an
    // asker_interface pointer, so it must be destroyed as its own type.
    ~asker_interface() = default;
};

extern installed_interface<asker_interface> asker;

void ask_lonely(int x);
int ask_shared();

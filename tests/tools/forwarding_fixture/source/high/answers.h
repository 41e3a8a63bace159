// The high layer's answers: a base class and one derived from it.
#pragma once

#include "low/asker.h"

int one_alone();

class base_answers : public asker_interface
{
public:
    void lonely(int x) override;
    int shared() override;
    int tested() override;
    void pointed() override;
    void busy() override;
    void member() override;
    void shown_message() override;
    int inline_lonely() override { return one_alone(); }
    void kept_lonely() override;
    int maker() override;
    int paren_lonely() override;
    void template_lonely() override;
    int macro_shared() override;
};

class derived_answers : public base_answers
{
public:
    void derived_lonely() override;
};

// Declared here, defined with its type on the line before its name.
int declared_alone(int x);

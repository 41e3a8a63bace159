// An interface and a record that overrides it, declared in the lower layer.
#pragma once

struct shape
{
    virtual ~shape();
    virtual int area() const = 0;
};

struct square : shape
{
    ~square() override;
    // Defined in the layer above: the allowed crossing.
    int area() const override;
    // Defined in the layer above too, but no operation of shape: the check
    // must name it.
    int perimeter() const;

    int side = 2;
};

int lower_measure();

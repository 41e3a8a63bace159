// Paired.
#pragma once
int paired();

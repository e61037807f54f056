// The rules of the RTZ 1.1 schema that a route of voyroute can break, checked on a
// route's text: the order and counts of the elements, the RTZ 1.1 namespace, the
// forms and ranges of the values, unique waypoint ids that the schedule names.
#pragma once

#include <string>
#include <vector>

// What an RTZ 1.1 text breaks of the schema's rules; empty when it keeps them all.
std::vector<std::string> rtz_rules_broken(const std::string &xml);

#pragma once
// How a log's rows reach the map: read on every core and handed to the layers by columns, or
// read serially and walked record by record, the way kept as the benchmarks' baseline.

enum class StreamRoad { Columns, Serial };

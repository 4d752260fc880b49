// The transfer layer's poll on the main thread with ten transfers in flight (to a listener that
// takes the connections and never answers): the goal is under 20 us per frame.

#include <arpa/inet.h>
#include <benchmark/benchmark.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

#include "backends/http/curl_http_client.h"

namespace {

int SilentListener(int& port) {
  const int s = socket(AF_INET, SOCK_STREAM, 0);
  sockaddr_in address{};
  address.sin_family = AF_INET;
  address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
  bind(s, reinterpret_cast<sockaddr*>(&address), sizeof address);
  listen(s, 64);
  socklen_t length = sizeof address;
  getsockname(s, reinterpret_cast<sockaddr*>(&address), &length);
  port = ntohs(address.sin_port);
  return s;
}

void PollWithTenInFlight(benchmark::State& state) {
  int port = 0;
  const int listener = SilentListener(port);
  engine::http::CurlLimits limits;
  limits.TransferSeconds = 3600;
  engine::http::CurlHttpClient client(limits);
  for (int i = 0; i < 10; ++i) {
    engine::HttpRequest request;
    request.Url = "https://127.0.0.1:" + std::to_string(port) + "/ws/user";
    client.Start(std::move(request), [](engine::HttpReply) {});
  }
  for (int i = 0; i < 50; ++i) client.Poll();  // the connections are made
  for (auto _ : state) client.Poll();
  state.counters["in_flight"] = client.InFlight();
  close(listener);
}
BENCHMARK(PollWithTenInFlight)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();

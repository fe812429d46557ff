// One request at a time to the handheld, tickles in the quiet, and the first failure kept.
#include "live_link.h"

#include "dlp_functions.h"

namespace {

// Codes SYNC20.dll gets back from a failed exchange; it treats any of them as a lost link.
enum : int32_t {
  kLinkLost = 1,
  kLinkAnswerTooLarge = 2,
};

}  // namespace

LiveLink::LiveLink(PacketLink& link, int answerTimeoutMs)
    : m_link(link), m_client(link, answerTimeoutMs), m_lastSent(std::chrono::steady_clock::now()) {}

LiveLink::~LiveLink() { StopWatch(); }

bool LiveLink::Call(const DlpRequest& request, DlpResponse* response) {
  std::lock_guard<std::mutex> inFlight(m_inFlight);
  std::string error;
  bool answered = m_client.Call(request, response, &error);
  m_lastSent = std::chrono::steady_clock::now();
  return answered;
}

bool LiveLink::Exchange(const std::vector<uint8_t>& request, std::vector<uint8_t>* answer, DlpResponse* decoded) {
  std::lock_guard<std::mutex> inFlight(m_inFlight);
  std::string error;
  bool answered = m_client.Exchange(request, answer, &error, decoded);
  m_lastSent = std::chrono::steady_clock::now();
  return answered;
}

LiveHandheldLink LiveLink::ForSyncManager() { return LiveHandheldLink{this, &LiveLink::ExchangeForSyncManager}; }

int32_t LiveLink::ExchangeForSyncManager(void* context, const uint8_t* request, uint32_t size, uint8_t* response,
                                         uint32_t capacity, uint32_t* responseSize) {
  try {
    return static_cast<LiveLink*>(context)->ConduitExchange(request, size, response, capacity, responseSize);
  } catch (...) {
    return kLinkLost;
  }
}

int32_t LiveLink::ConduitExchange(const uint8_t* request, uint32_t size, uint8_t* response, uint32_t capacity,
                                  uint32_t* responseSize) {
  *responseSize = 0;
  // Decoded only for the activity line; the handheld gets the conduit's own bytes.
  DlpRequest decodedRequest;
  std::string error;
  if (!DecodeDlpRequest(request, size, &decodedRequest, &error)) return kLinkLost;
  std::vector<uint8_t> bytes;
  DlpResponse answer;
  if (!Exchange(std::vector<uint8_t>(request, request + size), &bytes, &answer)) return kLinkLost;
  if (bytes.size() > capacity) {
    m_client.MarkBroken(DlpFunctionName(decodedRequest.function) + ": an answer of " +
                        std::to_string(bytes.size()) + " bytes, more than the Sync Manager takes");
    m_link.Stream().Close();
    return kLinkAnswerTooLarge;
  }
  std::copy(bytes.begin(), bytes.end(), response);
  *responseSize = static_cast<uint32_t>(bytes.size());
  m_activity.Observe(decodedRequest, answer);
  return 0;
}

void LiveLink::StartWatch() {
  std::lock_guard<std::mutex> state(m_state);
  if (m_watch.joinable()) return;
  m_stopWatch = false;
  m_watch = std::thread(&LiveLink::Watch, this);
}

void LiveLink::StopWatch() {
  {
    std::lock_guard<std::mutex> state(m_state);
    m_stopWatch = true;
  }
  m_wake.notify_all();
  if (m_watch.joinable()) m_watch.join();
}

void LiveLink::Watch() {
  std::unique_lock<std::mutex> state(m_state);
  while (!m_stopWatch) {
    m_wake.wait_for(state, std::chrono::milliseconds(500));
    if (m_stopWatch || m_client.Broken()) continue;
    state.unlock();
    TickleWhenQuiet();
    state.lock();
  }
}

void LiveLink::TickleWhenQuiet() {
  // Only while no request waits for its answer: a tickle never comes between the two.
  std::unique_lock<std::mutex> inFlight(m_inFlight, std::try_to_lock);
  if (!inFlight.owns_lock()) return;
  if (std::chrono::steady_clock::now() - m_lastSent < std::chrono::milliseconds(kTickleIntervalMs)) return;
  if (m_link.SendTickle()) {
    m_lastSent = std::chrono::steady_clock::now();
  } else {
    m_client.MarkBroken("the handheld closed the connection while the conduit ran");
    m_link.Stream().Close();
  }
}

bool LiveLink::Lost() const { return m_client.Broken(); }

std::string LiveLink::LostReason() const { return m_client.BrokenReason(); }
